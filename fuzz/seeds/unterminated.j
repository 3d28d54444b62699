function h takes nothing returns nothing
  local string s = "unterminated

globals
    integer footman = 'hfoo'
    integer mask = $FF
    integer hex = 0x1F
endglobals
function Spawn takes nothing returns nothing
    call CreateUnit(Player(0), 'hpea', 0.0, .5)
    set mask = $10 + 0xA
endfunction

globals
    integer count = 0
endglobals
function count takes nothing returns nothing
endfunction

globals
    integer counter = 0
endglobals
function f takes nothing returns nothing
    local integer counter = 1
endfunction

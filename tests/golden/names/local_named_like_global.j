globals
    integer counter = 0
endglobals
function f takes nothing returns nothing
    local integer counter = 1
    set counter = counter + 1
endfunction
function g takes nothing returns integer
    return counter
endfunction

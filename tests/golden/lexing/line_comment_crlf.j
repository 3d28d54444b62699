globals
    integer a // x
    integer b = 2 //
    integer c
endglobals
function F takes nothing returns nothing
    set a = 1 // one
    set b = 2
endfunction

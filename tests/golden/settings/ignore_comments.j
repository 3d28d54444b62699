// dropped
globals
    integer a = 1 // ends the value
    integer b
endglobals
function F takes nothing returns nothing // dropped
    // dropped
    set a = a + 1 // closes the statement
    set b = 2
    if a > 1 then /* dropped */
        call G()
    endif
endfunction

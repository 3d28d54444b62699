// file header
globals
    integer a // after a global without value
    integer b = 2 // after a global with value
endglobals
/* block
   at top */
// own line after a block comment

// after a blank line
function F takes nothing returns nothing
endfunction
////

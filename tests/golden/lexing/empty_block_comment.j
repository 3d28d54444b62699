globals
integer a /**/ = 1
/**/integer b
/** doc */
endglobals

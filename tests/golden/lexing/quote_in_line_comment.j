//'s and //"s open no raw code or string
globals
    integer x = 1 //'one'
endglobals

function f takes nothing returns nothing
    // don't stop here: it's a comment
    call f() //'
    set x = 2 //"two
    set x = 3 /*'*/
endfunction

constant function Limit takes nothing returns integer
    return 10
endfunction

constant function Scaled takes integer x returns integer
    return x * Limit()
endfunction

constant native GetPlayerId takes player whichPlayer returns integer

globals
    constant integer LIMIT = 10
endglobals
constant integer TOP = 5

function Main takes nothing returns nothing
    call Print(I2S(Scaled(Limit())))
endfunction

constant integer LIMIT = 5
constant string NAME = "x"
constant native GetFoo takes nothing returns integer
constant boolean ON
function Use takes nothing returns string
    return NAME + I2S(LIMIT)
endfunction

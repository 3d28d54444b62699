define {
    MAX_UNITS = 12
    GREETING = "hi"
    RATIO = 0.5
    FLAG = false
    CODE = 'hfoo'
    ALIAS = MAX_UNITS
    NEG = -1
    EMPTY
}
define
    SINGLE = 3
enddefine
function Show takes nothing returns nothing
    call Print(GREETING + I2S(SINGLE))
endfunction

globals
    string prefix = "P:"
    integer level = 3
endglobals
function Describe takes string name returns string
    local string s = name + prefix
    set s = s + I2S(level) + "\\"
    set s = "say \"hi\"" + s
    set level = level + 1
    return s + "C:\\" + name
endfunction
function Caller takes nothing returns nothing
    call Print(Describe("a") + I2S(level))
    call Print("" + "'not a raw code'")
endfunction

globals
    integer array data
endglobals
function Idx takes integer i returns nothing
    set data[0] = data[1]
    set data[i] = data[9]
    set data[$1] = data[0x2]
    set data[i + 1] = 0
endfunction

globals
    integer array data
    integer array idx
endglobals
function Arr takes integer i returns integer
    set data[0] = 5
    set data[i] = data[i - 1]
    set data[(i * 2) + 1] = idx[idx[i]]
    call Print(data[GetId(i)])
    return data[$1F]
endfunction

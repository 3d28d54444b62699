function Sign takes integer x returns integer
    if x < 0 then
        return -1
    endif
    return (x + 0) * 1
endfunction
function Stop takes nothing returns nothing
    return
endfunction
function H2I takes handle h returns integer
    return h
    return 0
endfunction

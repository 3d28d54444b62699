constant function Limit takes nothing returns integer
    return 10
endfunction

function g takes nothing returns integer
    return 1
endfunction
native Last takes nothing returns nothing
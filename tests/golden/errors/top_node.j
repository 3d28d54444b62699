function f takes nothing returns nothing
    call g((1)
endfunction

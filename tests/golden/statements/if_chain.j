function Check takes integer x returns nothing
    if x > 10 then
        call A()
    elseif x == 5 or x == 6 then
        call B()
    elseif not (x != 0) then
        call C()
    else
        call D()
    endif
    if x < 0 then
        set x = 0
    endif

    call E()
endfunction

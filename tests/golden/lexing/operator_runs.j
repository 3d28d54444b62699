function f takes integer x returns nothing
    local integer y=-1
    if x==-1 then
        set y=x*-2
    endif
    set y=x+-3
    set b=!c
    set z = x<=-4
    set w=x//tail comment
endfunction

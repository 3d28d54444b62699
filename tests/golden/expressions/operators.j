function Ops takes integer a, integer b, boolean c returns boolean
    local boolean r = a != b and not c
    set r = (a <= b) or (a >= b) && c || !c
    set a = a * b / 2 - a
    set a = -a + -(b - 1)
    set a=b-1
    set a=-1
    set r = a==-1
    set a = a*-2
    set a = a+-3
    set r = a<=-4
    set r=!c
    return a < b == c
endfunction

type handlelike extends handle
globals
    integer count = 0
    real array speeds
    unit u
endglobals
native Host takes integer a returns nothing
function F takes integer a, string s returns nothing
    call Host(a)
endfunction
struct Point
    static integer made = 0
    real x = 0.0
    static method create takes real px returns thistype
        local thistype this = thistype.allocate()
        set this.x = px
        return this
    endmethod
    method len takes nothing returns real
        return x
    endmethod
    static method origin takes nothing returns thistype
        return Point.create(0.0)
    endmethod
endstruct

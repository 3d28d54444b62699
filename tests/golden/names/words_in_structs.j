// Struct members and methods may be named with cJass words and dialect
// types too.
struct Counter
    integer do = 0
    static real int = 1.5
    boolean array while [2]
    method for takes integer whilenot, real float returns integer
        set this.do = this.do + whilenot
        return do
    endmethod
endstruct

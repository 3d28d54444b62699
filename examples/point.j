// vJass: a struct with members, a constructor and methods
struct Point
    real x = 0
    static integer count = 0

    static method create takes real a returns Point
        local Point this = Point.allocate()
        set this.x = a
        set count = count + 1
        return this
    endmethod

    method len takes nothing returns real
        return x * x
    endmethod
endstruct

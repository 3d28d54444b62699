struct Point
    real x = 0
    static integer count = 0
    string name = "p"
    integer array data[4]
    static method create takes real a returns Point
        local Point this = Point.allocate()
        set this.x = a
        set count = count + 1
        return this
    endmethod
    method len takes nothing returns real
        return x * x + this.x
    endmethod
    static method origin takes nothing returns Point
        return Point.create(0)
    endmethod
    method onDestroy takes nothing returns nothing
        call this.destroy()
        call f.evaluate(1)
    endmethod
endstruct

struct Unit2
    static integer count = 0
    real x = 0.
    real y
    string label = "u"
    integer array slots
    private real hp = 100.0
    real vals[8]
    static integer sum = 1 + 2

    static method create takes real px returns thistype
        local thistype this = thistype.allocate()
        set this.x = px
        set count = count + 1
        return this
    endmethod

    method move takes real dx returns nothing
        set x = x + dx
        set this.y = dx
        call destroy()
    endmethod

    method describe takes nothing returns string
        return label
    endmethod

    static method total takes nothing returns integer
        return count
    endmethod
endstruct

function UseUnit takes nothing returns nothing
    local Unit2 u = Unit2.create(1.0)
    call u.move(2.0)
    call Unit2.total()
endfunction

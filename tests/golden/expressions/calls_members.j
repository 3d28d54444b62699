function Calls takes unit u returns nothing
    call SetUnitX(u, GetUnitX(u) + Cos(GetFacing(u)) * 2.0)
    call f((a + b) * 2, (c))
    call Foo.bar(1)
    call obj.run(GetA(), GetB(1, 2))
    call f.evaluate(u)
    set x = a.b.c
    call Empty()
endfunction

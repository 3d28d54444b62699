// int, float, bool, void, long and double are types in cJass only; in JASS
// they are ordinary names.
globals
    integer int = 2
    real float = 1.5
    boolean bool = true
endglobals

function void takes integer long, real double returns integer
    return long * 2
endfunction

function Twice takes integer int returns integer
    local integer long = int * 2
    return long
endfunction

function Uses takes nothing returns nothing
    local integer double = Twice(int) + void(int, float)
    set int = int * double
    call void(double, float)
    if bool then
        set float = float / 2
    endif
endfunction

void Dialect(int a) {
    int b = a + int;
    float c = float;
}

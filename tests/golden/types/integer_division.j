globals
    integer half = 7 / 2
    real ratio = 7 / 2.0
    integer array cells
endglobals

function Cell takes integer x returns integer
    return x / 128
endfunction

function Divisions takes integer a, integer b, real r returns nothing
    local integer q = a / b
    local real mixed = a / b * 1.5
    set q = a * b / 2 - a
    set q = -a / 2
    set q = a / b / (a / 4)
    set r = r / 2
    set r = a / 2.0
    set cells[a / 2] = Cell(a) / 3
    set q = ModuloInteger(a, 3) / GetPlayerId(Player(0))
    set r = GetUnitX(null) / 2
    set q = unknown / 2
    if a / 2 > b then
        call BJDebugMsg(I2S(a / b))
    endif
endfunction

void Compound(int a, float f) {
    a /= 2;
    a /= b + 1;
    a -= a + 1;
    a *= a - 1;
    a += a + 1;
    f /= 2 * f;
}

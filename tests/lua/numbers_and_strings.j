// Integer division truncates toward zero, "+" joins strings whatever gives
// them, and unset array elements read as their type's default.
globals
    integer array hits
    real array total
    boolean array seen
    string array names
    integer half = 7 / 2
endglobals

function Half takes integer x returns integer
    return x / 2
endfunction

function Label takes integer i returns string
    return "#" + I2S(i)
endfunction

int Compound(int x) {
    x /= 2 + 1;
    x -= 1 + 1;
    return x;
}

function Main takes nothing returns nothing
    local integer a = -7
    local integer b = 2
    local real r = a / b
    local string s = names[3] + "|"
    set hits[2] = hits[2] + 1
    call Print(I2S(a / b) + " " + I2S(7 / -2) + " " + I2S(-7 / -2) + " " + I2S(half))
    call Print(R2S(r) + " " + R2S(a / 2.0) + " " + R2S(total[5] + 1))
    call Print(I2S(Half(9) * 3 / 2) + " " + I2S(hits[2]) + " " + I2S(hits[9]) + " " + I2S(Compound(20)))
    call Print(Label(1) + Label(2) + (s + s))
    if not seen[4] then
        call Print("unseen" + names[0])
    endif
endfunction

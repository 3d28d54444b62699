globals
    string title = "a" + "b"
    integer count = 1 + 2
endglobals

function Name takes integer i returns string
    return "n" + I2S(i)
endfunction

function Joins takes string a, integer n, real r returns string
    local string s = a + I2S(n) + R2S(r)
    local string array parts
    set s = I2S(n) + I2S(n)
    set s = Name(n) + Name(n + 1)
    set s = parts[n] + parts[n + 1]
    set s = (s + "-") + (s + "!")
    set s = GetUnitName(null) + SubString(a, 0, n)
    set n = n + n
    set r = r + n
    set s = untyped + "x"
    set s = untyped + other
    return s + a
endfunction

void Append(string s) {
    s += I2S(1) + "x";
}

function Shadow takes integer title returns integer
    local integer count = title + 1
    return count + title
endfunction

//'s a JASS program whose Lua must print what the JASS prints: names that
// Lua reserves, cJass words and dialect types used as names, locals and
// parameters that hide globals and functions, constant functions, quotes
// in comments, and strings that span lines.
globals
    integer count = 10
    integer do = 1
    real until = 0.5
    integer array repeat
    string text = "two
lines"
    string crlf = "a
b"
endglobals

struct Box
    integer goto = 5
    method nil takes integer in returns integer
        return this.goto + in
    endmethod
endstruct

constant function Base takes nothing returns integer
    return 40 //'s the base
endfunction

function Twice takes integer int returns integer
    local integer in = int * 2
    return in
endfunction

function for takes integer while returns integer
    return while + do //"plus one"
endfunction

function Bump takes integer count returns integer
    return count + 1
endfunction

function Square takes nothing returns integer
    local integer count = 3
    local integer Twice = count * count
    return Twice
endfunction

function Main takes nothing returns nothing
    local integer end = Base() + 2
    local integer long = Twice(do + 20)
    local Box b = Box.create()
    set repeat[do] = for(end)
    call Print(I2S(end))
    call Print(I2S(long))
    call Print(I2S(repeat[1]))
    call Print(I2S(repeat[0]))
    call Print(R2S(until * 4))
    call Print(I2S(Bump(count)))
    call Print(I2S(Square()))
    call Print(I2S(count))
    call Print(I2S(b.nil(1)))
    call Print(I2S(StringLength(text)))
    call Print(SubString(text, 4, 9))
    call Print(I2S(StringLength(crlf)))
endfunction

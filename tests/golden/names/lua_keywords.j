// Names that JASS allows and Lua reserves get a trailing underscore, in the
// declaration and at every use.
globals
    integer break = 1
    real until = 0.5
    constant string nil = "n"
    integer array repeat
endglobals

function in takes integer end, real goto returns integer
    set end = end * 2
    return end
endfunction

function until_twice takes nothing returns real
    return until * 2
endfunction

function Main takes nothing returns nothing
    local integer end = in(break, until)
    local integer goto = 7
    set end = end + in(end, 1.0)
    set repeat[end] = goto
    call in(repeat[0], 2.0)
    if nil == "n" and end > break then
        set break = break - 1
    endif
    loop
        exitwhen end > goto
        set end = end + 1
    endloop
endfunction

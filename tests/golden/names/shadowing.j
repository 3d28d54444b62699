// Locals and parameters may take the names of globals and functions.
globals
    integer count = 10
endglobals

function Helper takes nothing returns integer
    return 1
endfunction

function Bump takes integer count returns integer
    return count + 1
endfunction

function Square takes nothing returns integer
    local integer count = 3
    local integer Helper = count * count
    return Helper
endfunction

function Main takes nothing returns nothing
    local string Main = "m"
    set count = Bump(count) + Square() + Helper()
endfunction

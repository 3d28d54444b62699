function Locals takes nothing returns nothing
    local integer a
    local integer b = 5, c, d = b + 1
    local real array speeds
    local string s = "x"

    int grid[16], cells[]
    local unit u = null
    set a = b
endfunction

function Count takes nothing returns integer
    local integer i = 0
    loop
        exitwhen i >= 10
        set i = i + 1
    endloop
    return i
endfunction

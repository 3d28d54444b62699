function f takes nothing returns string
    local string s = "line one
line two"
    call Print("lonecr")
    return s
endfunction

function Add takes integer a, integer b returns integer
    return a + b
endfunction

function Greet takes string who returns string
    return "Hi " + who
endfunction

function Main takes nothing returns nothing
    call Add(1, 2)
    call BJDebugMsg(Greet("you") + I2S(3))
endfunction

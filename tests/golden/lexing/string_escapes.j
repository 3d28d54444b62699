function f takes nothing returns nothing
    call Print("C:\\")
    call Print("say \"hi\" ok")
    call Print("a\\" + "b\\\"c")
    call Print("line\nbreak")
endfunction

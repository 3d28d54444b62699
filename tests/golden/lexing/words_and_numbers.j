function f takes nothing returns nothing
    set Endif = If + ENDIF
    set n = 1.5 + 10 + 0x1f + $a0
    set m = a.b
endfunction

globals
integer a // c
integer b = 2
endglobalsfunction g takes nothing returns nothing
	call g()endfunction

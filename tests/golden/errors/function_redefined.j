function f takes nothing returns nothing
endfunction
function f takes nothing returns nothing
endfunction

function integer takes nothing returns nothing
endfunction

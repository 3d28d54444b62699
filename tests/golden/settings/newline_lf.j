// first
// second
function F takes integer a returns nothing
    if a > 0 then
        call G(a)
    endif

endfunction

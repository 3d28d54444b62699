function F takes nothing returns nothing // after header
    // own line in body
    set a = 1 // after statement

    // after blank line
    if a == 1 then // after then
        call G() /* short */
    endif
    /* multi
       line */
    call H()
endfunction
void C(int a) {
    if (a == 1) // held for the block
    {
        a = 2;
    }
    int b = 1 // closes the local
    return;
}

globalsinteger a = 1 // old Macinteger bendglobalsfunction g takes nothing returns nothing    set a = 2
    call g()endfunction
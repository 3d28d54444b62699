globals
    integer count = 0
    real count = 1.0
endglobals

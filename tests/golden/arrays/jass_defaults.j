globals
    integer array counts
    real array speeds
    boolean array used
    string array names
    unit array heroes
    int array cj_ints
    long array cj_longs
    float array cj_floats
    double array cj_doubles
    bool array cj_bools
endglobals

function Locals takes nothing returns nothing
    local integer array ids
    local boolean array seen
    local timer array clocks
    int sized[3], more[]
    bool flags[2]
endfunction

struct Store
    static integer array pool
    static location array spots
    real array vals[4]
    string array labels[4]
    effect array fx[4]
endstruct

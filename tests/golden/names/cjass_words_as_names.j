// do, while, whilenot and for are cJass keywords where a statement starts;
// where JASS expects a name they are names.
globals
    integer do = 1
    integer array while
endglobals

function for takes integer whilenot returns integer
    return whilenot + do
endfunction

function Uses takes nothing returns nothing
    local integer for = do
    local integer whilenot
    set do = for(do + 20) * do
    set while[do] = for(while[0])
    call for(-do)
    if do > 0 and not (do == while[do]) then
        set whilenot = do
    elseif for(do) == 2 then
        return
    endif
    loop
        exitwhen do > 5
        set for = for + 1
    endloop
    call TimerStart(null, 1.0, false, function for)
endfunction

void Blocks() {
    int i = 0;
    do {
        i++;
    } while (i < do);
    while (i > 0) {
        i--;
    }
}

// cJass: increments, compound assignments and struct members named with
// words that Lua reserves.
struct Box
    integer repeat = 0
    real array goto [4]
    method until takes integer in returns integer
        set this.repeat = this.repeat + in
        return repeat
    endmethod
endstruct

int break(int nil) {
    nil++;
    ++nil;
    nil += 2;
    return nil;
}

// cJass: short functions, braces, increments
define {
    TICKS = 32
}

int Advance(int i) {
    i++
    if (i > TICKS) {
        i = 0
    }
    return i
}

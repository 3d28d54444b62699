void Strict(int a, int b) {
    int c = a +
        b;
    c = c
        - 1;
    c = (c *
        2);

    if (c > 0) { c = 0 }
    c = c
}
globals
    integer g = 1 +
        2;
endglobals

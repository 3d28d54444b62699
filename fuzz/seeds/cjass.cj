// cJass
void Tick(int i, float dt) {
    i++; --i; i += 2; i *= 3;
    int j = i++ + 1, k[5];
    if (i > 0 && j < 2 || !k) { i-- } else { i = 0 }
    while (i < 10) { i += 1 }
    whilenot (i == 0) { i-- }
    do { i++ } while (i < 3);
    do { i++ } whilenot (i > 3);
    lambda void () { DoNothing() };
    TimerStart(t, 1.0, false, lambda void() { i = 2 })
    Call((a) -> a + 1)
}

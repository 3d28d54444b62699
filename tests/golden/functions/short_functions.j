int Twice(int n) {
    return n * 2;
}

void Show(string s, int times) {
    int i = 0;
    whilenot (i >= times) {
        BJDebugMsg(s + I2S(i));
        i++;
    }
}

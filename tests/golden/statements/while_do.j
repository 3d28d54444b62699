void Loops(int n) {
    int i = 0;
    while (i < n) {
        i++;
    }
    do {
        i--;
    } while (i > 0);
    do {
        i += 2;
    } whilenot (i >= n);
    if (i > n) {
        i = n;
    } else {
        i = 0;
    }
}

void Inc(string s) {
    int i = 0, j = 5;
    i++;
    j--;
    ++i;
    --j;
    i = j++ + --i;
    int k = i++;
    i += 3;
    j -= 1;
    i *= 2;
    j /= 2;
    s += "!";
}

void Fine() {
}
real if(real a) {
    return a;
}

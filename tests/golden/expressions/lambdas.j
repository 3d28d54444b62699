void Lambdas() {
    TimerStart(CreateTimer(), 1.0, false, lambda void () {
        BJDebugMsg("tick");
    });
    code c = lambda void () { DoNothing(); };
    ForGroup(g, () -> DoNothing());
}

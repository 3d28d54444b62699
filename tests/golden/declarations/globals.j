globals
    integer count = 10
    constant real RATE = 2.5
    string array names
    unit hero
    boolean ready = true
    integer list [8]
    string title = "Hero"
    native integer engine
endglobals

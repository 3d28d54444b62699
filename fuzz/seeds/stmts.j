function f takes integer a, string s returns integer
    local integer i = 0
    local integer array arr
    local string t = s + "x" + I2S(a)
    local real r, q = 1.5, w
    set arr[0] = $FF + 0x1A - 'A000'
    set arr[(i*2)+1] = arr[arr[i]]
    loop
        exitwhen i >= 10 or not (a != 2)
        set i = i + 1
        if i == 5 then
            call DoNothing()
        elseif i > 6 and
            i < 8 then
            return -i
        else
            set t = t + "\"q\\" + 'x'
        endif
    endloop
    set i=-1
    set i==-2
    return i * -a
    return 0
endfunction

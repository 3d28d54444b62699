type myhandle extends handle // a type
globals
    integer x = 5
    real array speeds
    constant string NAME = "Footman"
    native unit u
    boolean flag = true // trailing
    integer arr[10]
endglobals
define {
    MAX = 10
    NAME2 = "a"
    F(a) = a
}
constant integer C = 'hfoo'
constant native GetX takes unit u returns real
native Foo takes integer a, myhandle h returns nothing
library Lib initializer Init requires Other /* comment
spanning */
endlibrary
scope S
endscope

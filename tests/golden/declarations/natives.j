native GetUnitX takes unit whichUnit returns real
native DoNothing takes nothing returns nothing
native SetValue takes integer end, string s returns nothing

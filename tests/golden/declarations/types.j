type agentlike extends handle
type mytimer extends agentlike // a comment
globals
    mytimer t
endglobals
native UseTimer takes mytimer m returns agentlike

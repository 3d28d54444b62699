
count = 10	---@type integer	
RATE = 2.5	---@type real	
names = __jarray("")	---@type string	
-- hero	---@type unit	
ready = true	---@type boolean	
list = __jarray(0)	---@type integer	
title = "Hero"	---@type string	
-- engine	---@type integer (native) 	


count = 10	---@type integer	
RATE = 2.5	---@type real	
names = {}	---@type string	
-- hero	---@type unit	
ready = true	---@type boolean	
list = {}	---@type integer	
title = "Hero"	---@type string	
-- engine	---@type integer (native) 	

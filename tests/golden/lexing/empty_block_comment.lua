
a = 1	---@type integer	
-- b	---@type integer	
-- * doc 

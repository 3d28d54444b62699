--  x
-- a	---@type integer	
b = 2	---@type integer	--  
-- c	---@type integer	

---@return nothing
function F()
	a = 1	--  one
	b = 2
end

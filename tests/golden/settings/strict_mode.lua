

---@param a int
---@param b int
---@return void
function Strict(a, b)
	local c = a + b
	c = c - 1
	c = (c * 
	2)
	
	if (c > 0) then
		c = 0
	end
	c = c
end

g = 1 + 2	---@type integer	

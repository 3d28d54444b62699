--  cJass: short functions, braces, increments
TICKS = 32	---@type integer	


---@param i int
---@return int
function Advance(i)
	i = i + 1
	if (i > TICKS) then
		i = 0
	end
	return i
end


LIMIT = 5	---@type integer	
NAME = "x"	---@type string	
---@return integer
function GetFoo() end	-- (native)

-- ON	---@type boolean	
---@return string
function Use()
	return NAME .. I2S(LIMIT)
end

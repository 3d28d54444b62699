
---@return integer
function Limit()
	return 10
end


---@param x integer
---@return integer
function Scaled(x)
	return x * Limit()
end


---@param whichPlayer player
---@return integer
function GetPlayerId(whichPlayer) end	-- (native)

LIMIT = 10	---@type integer	

TOP = 5	---@type integer	
---@return nothing
function Main()
	Print(I2S(Scaled(Limit())))
end

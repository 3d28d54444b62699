
footman = FourCC('hfoo')	---@type integer	
mask = 0xFF	---@type integer	
hex = 0x1F	---@type integer	

---@return nothing
function Spawn()
	CreateUnit(Player(0), FourCC('hpea'), 0.0, .5)
	mask = 0x10 + 0xA
end

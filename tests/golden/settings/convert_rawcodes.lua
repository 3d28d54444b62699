
UNIT_ID = 1751543663	---@type integer	

---@return nothing
function Spawn()
	CreateUnit(Player(0), 1093677104, 0.0, 0.0)
	x = 97
	if GetUnitTypeId(u) == 1215324524 then
		DoNothing()
	end
end

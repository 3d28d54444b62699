--  A small plain JASS script in the style of a map's war3map.j
udg_Kills = 0	---@type integer	
udg_Speeds = __jarray(0.0)	---@type real	
udg_Name = "Footman"	---@type string	
MAX_UNITS = 12	---@type integer	


---@param u unit
---@return integer
function CountUnit(u)
	local i = 0
	local s = "unit "
	while true do
		if i >= MAX_UNITS then break end
		udg_Speeds[i] = GetUnitMoveSpeed(u) * 2.0
		i = i + 1
	end
	if GetUnitState(u, UNIT_STATE_LIFE) <= 0 then
		udg_Kills = udg_Kills + 1
		DisplayTextToPlayer(GetLocalPlayer(), 0, 0, s .. udg_Name)
	elseif IsUnitType(u, UNIT_TYPE_HERO) and  not IsUnitHidden(u) then
		return 1
	end
	return udg_Kills
end

---@return nothing
function InitTrig_Count()
	local t = CreateTrigger()
	TriggerAddAction(t, CountUnit)
end

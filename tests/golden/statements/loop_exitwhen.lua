
---@return integer
function Count()
	local i = 0
	while true do
		if i >= 10 then break end
		i = i + 1
	end
	return i
end

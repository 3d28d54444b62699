
data = __jarray(0)	---@type integer	


---@param i integer
---@return nothing
function Idx(i)
	data[1] = data[2]
	data[i] = data[10]
	data[0x1] = data[0x2]
	data[i + 1] = 0
end

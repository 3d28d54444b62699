
data = __jarray(0)	---@type integer	
idx = __jarray(0)	---@type integer	


---@param i integer
---@return integer
function Arr(i)
	data[0] = 5
	data[i] = data[i - 1]
	data[(i * 2) + 1] = idx[idx[i]]
	Print(data[GetId(i)])
	return data[0x1F]
end



---@param n int
---@return int
function Twice(n)
	return n * 2
end


---@param s string
---@param times int
---@return void
function Show(s, times)
	local i = 0
	while not ( (i >= times) ) do
		BJDebugMsg(s .. I2S(i))
		i = i + 1
	end
end



---@param x integer
---@return nothing
function f(x)
	local y = -1
	if x == -1 then
		y = x * -2
	end
	y = x + -3
	b =  not c
	z = x <= -4
	w = x	-- tail comment
end

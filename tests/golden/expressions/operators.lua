
local function __jdiv(a, b) local q = a // b if q < 0 and q * b ~= a then q = q + 1 end return q end

---@param a integer
---@param b integer
---@param c boolean
---@return boolean
function Ops(a, b, c)
	local r = a ~= b and  not c
	r = (a <= b) or (a >= b) and c or  not c
	a = __jdiv(a * b, 2) - a
	a = -a + -(b - 1)
	a = b - 1
	a = -1
	r = a == -1
	a = a * -2
	a = a + -3
	r = a <= -4
	r =  not c
	return a < b == c
end

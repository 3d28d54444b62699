

---@param x integer
---@return nothing
function Check(x)
	if x > 10 then
		A()
	elseif x == 5 or x == 6 then
		B()
	elseif  not (x ~= 0) then
		C()
	else
		D()
	end
	if x < 0 then
		x = 0
	end
	
	E()
end

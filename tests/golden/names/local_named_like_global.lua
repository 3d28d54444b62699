
counter = 0	---@type integer	

---@return nothing
function f()
	local counter = 1
	counter = counter + 1
end

---@return integer
function g()
	return counter
end


---@return nothing
function Locals()
	local a
	local b, d, c = 5, b + 1
	local speeds = {}
	local s = "x"
	
	local grid, cells = {}, {}
	local u = nil
	a = b
end

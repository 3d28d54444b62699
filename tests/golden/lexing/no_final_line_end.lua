
---@return integer
function g()
	return 1
end

---@return nothing
function Last() end	-- (native)

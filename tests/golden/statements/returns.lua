

---@param x integer
---@return integer
function Sign(x)
	if x < 0 then
		return -1
	end
	return (x + 0) * 1
end

---@return nothing
function Stop()
	return 
end


---@param h handle
---@return integer
function H2I(h)
	do return h end
	return 0
end

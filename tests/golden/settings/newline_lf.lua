--  first
--  second

---@param a integer
---@return nothing
function F(a)
	if a > 0 then
		G(a)
	end
	
end


a = 1	---@type integer	
-- b	---@type integer	

---@return nothing
function F()
	a = a + 1
	b = 2
	if a > 1 then
		G()
	end
end

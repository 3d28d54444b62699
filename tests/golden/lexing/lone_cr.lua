
a = 1	---@type integer	--  old Mac
-- b	---@type integer	

---@return nothing
function g()
	a = 2
	g()
end

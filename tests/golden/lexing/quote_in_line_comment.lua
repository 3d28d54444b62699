-- 's and //"s open no raw code or string
x = 1	---@type integer	-- 'one'

---@return nothing
function f()
	--  don't stop here: it's a comment
	f()	-- '
	x = 2	-- "two
	x = 3	-- '
end

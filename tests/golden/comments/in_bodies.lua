
---@return nothing
function F()	--  after header
	--  own line in body
	a = 1	--  after statement
	
	--  after blank line
	if a == 1 then	--  after then
		G()	--  short 
	end
--[[
 multi
       line 
]]--

	H()
end


---@param a int
---@return void
function C(a)
	if (a == 1) then	--  held for the block
		a = 2
	end
	local b = 1	--  closes the local
	return 
end

--  file header--  after a global without value
-- a	---@type integer	
b = 2	---@type integer	--  after a global with value


--[[
 block
   at top 
]]--

--  own line after a block comment
--  after a blank line
---@return nothing
function F()
end
--  
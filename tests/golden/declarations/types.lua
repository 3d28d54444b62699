
---@class  agentlike:handle 
---@class  mytimer:agentlike --  a comment
-- t	---@type mytimer	


---@param m mytimer
---@return agentlike
function UseTimer(m) end	-- (native)

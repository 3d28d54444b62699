

---@param whichUnit unit
---@return real
function GetUnitX(whichUnit) end	-- (native)

---@return nothing
function DoNothing() end	-- (native)


---@param end_ integer
---@param s string
---@return nothing
function SetValue(end_, s) end	-- (native)

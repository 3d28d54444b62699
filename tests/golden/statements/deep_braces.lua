
---@return void
function f()
	DoNothing()
end

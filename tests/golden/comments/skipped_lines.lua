
---@return nothing
function A()
end


---@return string
function f()
	local s = "line one\r\nline two"
	Print("lone\rcr")
	return s
end

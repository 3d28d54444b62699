
---@return string
function f()
	local s = "line one\nline two"
	Print("a\n\nb")
	return "tail\n"
end

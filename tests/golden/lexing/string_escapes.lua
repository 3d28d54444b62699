
---@return nothing
function f()
	Print("C:\\")
	Print("say \"hi\" ok")
	Print("a\\" .. "b\\\"c")
	Print("line\nbreak")
end

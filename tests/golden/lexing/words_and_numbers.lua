
---@return nothing
function f()
	Endif = If + ENDIF
	n = 1.5 + 10 + 0x1f + 0xa0
	m = a.b
end

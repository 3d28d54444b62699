

---@param n int
---@return void
function Loops(n)
	local i = 0
	while (i < n) do
		i = i + 1
	end
	repeat
		i = i - 1
	until not( (i > 0) )
	repeat
		i = i + 2
	until (i >= n)
	if (i > n) then
		i = n
	else
		i = 0
	end
end

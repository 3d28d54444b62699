

---@param u unit
---@return nothing
function Calls(u)
	SetUnitX(u, GetUnitX(u) + Cos(GetFacing(u)) * 2.0)
	f((a + b) * 2, (c))
	Foo.bar(1)
	obj.run(GetA(), GetB(1, 2))
	f(u)
	x = a.b.c
	Empty()
end

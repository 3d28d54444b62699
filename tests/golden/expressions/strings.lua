
prefix = "P:"	---@type string	
level = 3	---@type integer	


---@param name string
---@return string
function Describe(name)
	local s = name .. prefix
	s = s .. I2S(level) .. "\\"
	s = "say \"hi\"" .. s
	level = level + 1
	return s .. "C:\\" .. name
end

---@return nothing
function Caller()
	Print(Describe("a") .. I2S(level))
	Print("" .. "'not a raw code'")
end


title = "a" .. "b"	---@type string	
count = 1 + 2	---@type integer	


---@param i integer
---@return string
function Name(i)
	return "n" .. I2S(i)
end


---@param a string
---@param n integer
---@param r real
---@return string
function Joins(a, n, r)
	local s = a .. I2S(n) .. R2S(r)
	local parts = __jarray("")
	s = I2S(n) .. I2S(n)
	s = Name(n) .. Name(n + 1)
	s = parts[n] .. parts[n + 1]
	s = (s .. "-") .. (s .. "!")
	s = GetUnitName(nil) .. SubString(a, 0, n)
	n = n + n
	r = r + n
	s = untyped .. "x"
	s = untyped + other
	return s .. a
end


---@param s string
---@return void
function Append(s)
	s = s .. I2S(1) .. "x"
end


---@param title integer
---@return integer
function Shadow(title)
	local count = title + 1
	return count + title
end

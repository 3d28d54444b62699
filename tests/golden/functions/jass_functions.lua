

---@param a integer
---@param b integer
---@return integer
function Add(a, b)
	return a + b
end


---@param who string
---@return string
function Greet(who)
	return "Hi " .. who
end

---@return nothing
function Main()
	Add(1, 2)
	BJDebugMsg(Greet("you") .. I2S(3))
end

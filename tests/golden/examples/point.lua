--  vJass: a struct with members, a constructor and methods
---@class  Point
Point = {}
count = 0	---@type integer

---@param a real
---@return Point
function Point:create(a)
	local this = {}
	this.x = 0	---@type real

	function this.deallocate() this = nil end

	---@return real
	function this.len()
		return this.x * this.x
	end


	this.x = a
	count = count + 1
	setmetatable(this, self)
	self.__index = self
	return this
end


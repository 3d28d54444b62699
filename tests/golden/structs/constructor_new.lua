
---@class  Point
Point = {}


---@param a real
---@return Point
function Point:new(a)
	local this = {}

	function this.deallocate() this = nil end

	---@return nothing
	function this.helper()
		DoNothing()
	end


	setmetatable(this, self)
	self.__index = self
	return this
end


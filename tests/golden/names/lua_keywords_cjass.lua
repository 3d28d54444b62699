--  cJass: increments, compound assignments and struct members named with
--  words that Lua reserves.
---@class  Box
Box = {}


---@return Box
function Box:create()
	local this = {}
	this.repeat_ = 0	---@type integer
	this.goto_ = __jarray(0.0)	---@type real

	function this.deallocate() this = nil end


	---@param in_ integer
	---@return integer
	function this.until_(in_)
		this.repeat_ = this.repeat_ + in_
		return this.repeat_
	end

	setmetatable(this, self)
	self.__index = self
	return this
end



---@param nil_ int
---@return int
function break_(nil_)
	nil_ = nil_ + 1
	nil_ = nil_ + 1
	nil_ = nil_ + 2
	return nil_
end

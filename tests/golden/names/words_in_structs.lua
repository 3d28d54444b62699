--  Struct members and methods may be named with cJass words and dialect
--  types too.
---@class  Counter
Counter = {}
int = 1.5	---@type real

---@return Counter
function Counter:create()
	local this = {}
	this.do_ = 0	---@type integer
	this.while_ = __jarray(false)	---@type boolean

	function this.deallocate() this = nil end


	---@param whilenot integer
	---@param float real
	---@return integer
	function this.for_(whilenot, float)
		this.do_ = this.do_ + whilenot
		return this.do_
	end

	setmetatable(this, self)
	self.__index = self
	return this
end


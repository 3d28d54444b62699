
counts = __jarray(0)	---@type integer	
speeds = __jarray(0.0)	---@type real	
used = __jarray(false)	---@type boolean	
names = __jarray("")	---@type string	
heroes = {}	---@type unit	
cj_ints = __jarray(0)	---@type int	
cj_longs = __jarray(0)	---@type long	
cj_floats = __jarray(0.0)	---@type float	
cj_doubles = __jarray(0.0)	---@type double	
cj_bools = __jarray(false)	---@type bool	

---@return nothing
function Locals()
	local ids = __jarray(0)
	local seen = __jarray(false)
	local clocks = {}
	local sized, more = __jarray(0), __jarray(0)
	local flags = __jarray(false)
end

---@class  Store
Store = {}
pool = __jarray(0)	---@type integer
spots = {}	---@type location

---@return Store
function Store:create()
	local this = {}
	this.vals = __jarray(0.0)	---@type real
	this.labels = __jarray("")	---@type string
	this.fx = {}	---@type effect

	function this.deallocate() this = nil end

	setmetatable(this, self)
	self.__index = self
	return this
end

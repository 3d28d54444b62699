
MAX_UNITS = 12	---@type integer	
GREETING = "hi"	---@type string	
RATIO = 0.5	---@type real	
FLAG = false	---@type boolean	
CODE = FourCC('hfoo')	---@type integer	
ALIAS = MAX_UNITS	---@type macro_def	
NEG = -1	---@type macro_def	
-- EMPTY	---@type macro_def	

SINGLE = 3	---@type integer	

---@return nothing
function Show()
	Print(GREETING .. I2S(SINGLE))
end


---@return void
function Lambdas()
	TimerStart(CreateTimer(), 1.0, false, function ()
		BJDebugMsg("tick")
	end)
	local c = function ()
		DoNothing()
	end
	ForGroup(g, function ()
		DoNothing()
	end)
end

// A small plain JASS script in the style of a map's war3map.j
globals
    integer udg_Kills = 0
    real array udg_Speeds
    string udg_Name = "Footman"
    constant integer MAX_UNITS = 12
endglobals

function CountUnit takes unit u returns integer
    local integer i = 0
    local string s = "unit "
    loop
        exitwhen i >= MAX_UNITS
        set udg_Speeds[i] = GetUnitMoveSpeed(u) * 2.0
        set i = i + 1
    endloop
    if GetUnitState(u, UNIT_STATE_LIFE) <= 0 then
        set udg_Kills = udg_Kills + 1
        call DisplayTextToPlayer(GetLocalPlayer(), 0, 0, s + udg_Name)
    elseif IsUnitType(u, UNIT_TYPE_HERO) and not IsUnitHidden(u) then
        return 1
    endif
    return udg_Kills
endfunction

function InitTrig_Count takes nothing returns nothing
    local trigger t = CreateTrigger()
    call TriggerAddAction(t, function CountUnit)
endfunction

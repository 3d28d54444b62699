define
    UNIT_ID = 'hfoo'
enddefine
function Spawn takes nothing returns nothing
    call CreateUnit(Player(0), 'A000', 0.0, 0.0)
    set x = 'a'
    if GetUnitTypeId(u) == 'Hpal' then
        call DoNothing()
    endif
endfunction

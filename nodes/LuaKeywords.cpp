// The table behind LuaSafeName. Only Lua's reserved words that are not also
// reserved by JASS are listed: and, else, elseif, false, function, if,
// local, not, or, return, then and true can never be script names.
#include "nodes/LuaKeywords.h"

#include "nodes/ScriptNames.h"

namespace cJass {

namespace {

struct Renamed {
    std::string_view word;
    std::string_view lua;
};

constexpr Renamed kRenamed[] = {
    {"break", "break_"}, {"do", "do_"},         {"end", "end_"},     {"for", "for_"},     {"goto", "goto_"},
    {"in", "in_"},       {"nil", "nil_"},       {"repeat", "repeat_"}, {"until", "until_"}, {"while", "while_"},
};

}  // namespace

thread_local constinit const ScriptNames* luakeywords::g_scriptNames = nullptr;

void UseScriptNames(const ScriptNames* names) {
    luakeywords::g_scriptNames = names && !names->Empty() ? names : nullptr;
}

std::string_view luakeywords::LuaSafeNameSlow(std::string_view name) {
    if (g_scriptNames) {
        if (const std::string_view lua = g_scriptNames->LuaNameOf(name); !lua.empty()) return lua;
    }
    // Every reserved word is 2 to 6 bytes long and starts with a lower-case
    // letter; most names fail one of these tests before any comparison.
    if (name.size() < 2 || name.size() > 6 || name[0] < 'b' || name[0] > 'w') return name;
    for (const Renamed& entry : kRenamed)
        if (entry.word == name) return entry.lua;
    return name;
}

}  // namespace cJass

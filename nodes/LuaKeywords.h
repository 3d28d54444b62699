// The words Lua reserves that a script may use as names. JASS allows a
// variable, parameter, function or member called "do", "end" or "repeat";
// Lua does not, so every such name is written with a trailing underscore,
// the same way in its declaration and at every use.
#pragma once

#include <string_view>

namespace cJass {

class ScriptNames;

namespace luakeywords {

// The names of the vJass stage in use (see UseScriptNames), or none. Per
// thread: the files of a folder run may be translated on threads of their
// own.
extern thread_local constinit const ScriptNames* g_scriptNames;

// The Lua text of a name that may be a reserved word or a stage's name.
std::string_view LuaSafeNameSlow(std::string_view name);

}  // namespace luakeywords

// The Lua text of a script name: the name itself, or for a word Lua
// reserves the name followed by "_" ("do" -> "do_"), or for a name made up
// by the vJass stage its Lua text (see ScriptNames.h). The view returned
// points into the argument, a static table or the file's ScriptNames;
// nothing is allocated.
//
// Inline: the parser asks for every name of the file, and without the
// stage's names most are told apart here (every reserved word is 2 to 6
// bytes long and starts with a lower-case letter from b to w).
inline std::string_view LuaSafeName(std::string_view name) {
    if (!luakeywords::g_scriptNames && (name.size() < 2 || name.size() > 6 || name[0] < 'b' || name[0] > 'w'))
        return name;
    return luakeywords::LuaSafeNameSlow(name);
}

}  // namespace cJass

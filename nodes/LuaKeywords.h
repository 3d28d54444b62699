// The words Lua reserves that a script may use as names. JASS allows a
// variable, parameter, function or member called "do", "end" or "repeat";
// Lua does not, so every such name is written with a trailing underscore,
// the same way in its declaration and at every use.
#pragma once

#include <string_view>

namespace cJass {

// The Lua text of a script name: the name itself, or for a word Lua
// reserves the name followed by "_" ("do" -> "do_"). The view returned
// points into the argument or into a static table; nothing is allocated.
std::string_view LuaSafeName(std::string_view name);

}  // namespace cJass

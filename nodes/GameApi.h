// The value types of the game's own script API (its natives, functions,
// constants and globals), for names a script uses without declaring them.
#pragma once

#include <string_view>

#include "nodes/ValueType.h"

namespace cJass {

struct GameApiEntry {
    std::string_view name;
    ValueType type;     // the type of the value, or the return type
    bool callable;      // a native or a function rather than a global
};

// The entry of the name, or null when the API has no such name of an
// integer, real, boolean or string type.
const GameApiEntry* FindGameApi(std::string_view name);

}  // namespace cJass

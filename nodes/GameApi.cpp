// The table is generated from the game's API files by scripts/gen_game_api.py
// and kept sorted, so a lookup is a binary search without any set-up.
#include "nodes/GameApi.h"

#include <algorithm>
#include <iterator>

namespace cJass {

namespace {

constexpr GameApiEntry kGameApi[] = {
#include "nodes/GameApiTable.inc"
};

}  // namespace

const GameApiEntry* FindGameApi(std::string_view name) {
    const GameApiEntry* end = std::end(kGameApi);
    const GameApiEntry* found = std::lower_bound(
        std::begin(kGameApi), end, name, [](const GameApiEntry& entry, std::string_view key) { return entry.name < key; });
    return found != end && found->name == name ? found : nullptr;
}

}  // namespace cJass

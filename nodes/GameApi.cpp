// The table is generated from the game's API files by scripts/gen_game_api.py
// and kept sorted by name. A lookup goes through an index of open
// addressing made when the program is compiled, so that it costs a hash of
// the name and about one comparison, not the dozen of a binary search.
#include "nodes/GameApi.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace cJass {

namespace {

constexpr GameApiEntry kGameApi[] = {
#include "nodes/GameApiTable.inc"
};
constexpr std::size_t kEntries = std::size(kGameApi);

// FNV-1a: simple enough to be computed when the index is compiled.
constexpr std::uint32_t ApiHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// A power of two, at least twice the entries: the index is at most half full.
constexpr std::size_t kSlots = [] {
    std::size_t slots = 16;
    while (slots < 2 * kEntries) slots *= 2;
    return slots;
}();
static_assert(kEntries < 0xFFFF, "an index slot keeps an entry number in 16 bits");

struct ApiIndex {
    std::uint16_t slots[kSlots] = {};  // entry number + 1; 0: free
};

constexpr ApiIndex MakeIndex() {
    ApiIndex index;
    for (std::size_t entry = 0; entry < kEntries; ++entry) {
        std::size_t i = ApiHash(kGameApi[entry].name) & (kSlots - 1);
        while (index.slots[i] != 0) i = (i + 1) & (kSlots - 1);
        index.slots[i] = static_cast<std::uint16_t>(entry + 1);
    }
    return index;
}

constexpr ApiIndex kIndex = MakeIndex();

}  // namespace

const GameApiEntry* FindGameApi(std::string_view name) {
    for (std::size_t i = ApiHash(name) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        const std::uint16_t entry = kIndex.slots[i];
        if (entry == 0) return nullptr;
        if (kGameApi[entry - 1].name == name) return &kGameApi[entry - 1];
    }
}

}  // namespace cJass

#include "vjass/LuaNames.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace vjass {

std::uint32_t LuaNames::HashOf(std::string_view made) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(made));
}

const LuaNames::Entry* LuaNames::Lookup(std::string_view made, std::uint32_t hash) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::uint32_t slot = slots_[at];
        if (slot == 0) return nullptr;
        const Entry& entry = entries_[slot - 1];
        if (entry.hash == hash && entry.size == made.size() &&
            std::memcmp(text_.data() + entry.at, made.data(), made.size()) == 0)
            return &entry;
    }
}

void LuaNames::Grow() {
    // Half full at most: most lookups are of names made before, and end
    // after few slots.
    std::vector<std::uint32_t> slots(slots_.empty() ? 64 : slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        std::size_t at = entries_[k].hash & mask;
        while (slots[at] != 0) at = (at + 1) & mask;
        slots[at] = static_cast<std::uint32_t>(k + 1);
    }
    slots_.swap(slots);
}

void LuaNames::Add(std::string_view made, std::size_t structNameSize, bool reserved) {
    const std::uint32_t hash = HashOf(made);
    if (Lookup(made, hash) != nullptr) return;
    // The names are found by offset: a 2 GB script is far beyond any map.
    if (text_.size() + made.size() > INT32_MAX || structNameSize + 2 > made.size())
        throw std::length_error("vJass made-up names beyond 2 GB");
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    Entry entry;
    entry.at = static_cast<std::uint32_t>(text_.size());
    entry.size = static_cast<std::uint32_t>(made.size());
    entry.hash = hash;
    entry.structNameSize = static_cast<std::uint32_t>(structNameSize);
    entry.reserved = reserved ? 1u : 0u;
    text_.append(made);
    entries_.push_back(entry);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = static_cast<std::uint32_t>(entries_.size());
}

std::string LuaNames::LuaText(const Entry& entry) const {
    const std::string_view made = MadeOf(entry);
    const std::string_view structName = made.substr(0, entry.structNameSize);
    const std::string_view member = made.substr(entry.structNameSize + 2);
    std::string lua;
    lua.reserve(made.size() - 1 + entry.reserved);
    lua.append(structName).append(1, '.').append(member);
    if (entry.reserved) lua += '_';
    return lua;
}

std::string LuaNames::LuaOf(std::string_view made) const {
    const Entry* entry = Lookup(made, HashOf(made));
    return entry == nullptr ? std::string() : LuaText(*entry);
}

}  // namespace vjass

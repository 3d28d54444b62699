#include "vjass/LuaNames.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace vjass {

std::uint32_t LuaNames::HashOf(std::string_view made) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(made));
}

const LuaNames::Entry* LuaNames::Lookup(std::string_view made, std::uint32_t hash) const {
    const std::uint32_t number = slots_.Find(hash, [&](std::uint32_t k) {
        const Entry& entry = entries_[k - 1];
        return entry.hash == hash && entry.size == made.size() &&
               std::memcmp(text_.data() + entry.at, made.data(), made.size()) == 0;
    });
    return number == 0 ? nullptr : &entries_[number - 1];
}

void LuaNames::Add(std::string_view made, std::size_t structNameSize, bool reserved) {
    const std::uint32_t hash = HashOf(made);
    if (Lookup(made, hash) != nullptr) return;
    // The names are found by offset: a 2 GB script is far beyond any map.
    if (text_.size() + made.size() > INT32_MAX || structNameSize + 2 > made.size())
        throw std::length_error("vJass made-up names beyond 2 GB");
    Entry entry;
    entry.at = static_cast<std::uint32_t>(text_.size());
    entry.size = static_cast<std::uint32_t>(made.size());
    entry.hash = hash;
    entry.structNameSize = static_cast<std::uint32_t>(structNameSize);
    entry.reserved = reserved ? 1u : 0u;
    text_.append(made);
    entries_.push_back(entry);
    slots_.Add(static_cast<std::uint32_t>(entries_.size()), hash,
               [this](std::uint32_t k) { return entries_[k - 1].hash; });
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

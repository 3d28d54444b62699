#include "nodes/ScriptNames.h"

#include <stdexcept>

#include "nodes/NameHash.h"

namespace cJass {

void ScriptNames::Clear() {
    std::string().swap(luaText_);
    std::vector<LuaEntry>().swap(luaEntries_);
    luaSlots_.Clear();
    allMarked_ = true;
    classTables_.clear();
    initializers_.clear();
    helpers_.clear();
}

void ScriptNames::SetLuaName(std::string made, std::string lua) {
    if (made.find(kMark) == std::string::npos) allMarked_ = false;
    const auto hash = static_cast<std::uint32_t>(NameHash(made));
    if (const LuaEntry* found = FindEntry(made, hash)) {
        // A name given again takes the later text.
        auto& entry = const_cast<LuaEntry&>(*found);
        entry.luaAt = Keep(lua);
        entry.luaSize = static_cast<std::uint32_t>(lua.size());
        return;
    }
    LuaEntry entry{};
    entry.madeAt = Keep(made);
    entry.madeSize = static_cast<std::uint32_t>(made.size());
    entry.luaAt = Keep(lua);
    entry.luaSize = static_cast<std::uint32_t>(lua.size());
    entry.hash = hash;
    luaEntries_.push_back(entry);
    luaSlots_.Add(static_cast<std::uint32_t>(luaEntries_.size()), hash,
                  [this](std::uint32_t k) { return luaEntries_[k - 1].hash; });
}

std::string_view ScriptNames::LuaNameOf(std::string_view name) const {
    // Every name of a script is asked for; a search for the mark is cheaper
    // than the hash, and rules out most of them.
    if (luaEntries_.empty() || (allMarked_ && name.find(kMark) == std::string_view::npos)) return {};
    const LuaEntry* found = FindEntry(name, static_cast<std::uint32_t>(NameHash(name)));
    return found == nullptr ? std::string_view() : Text(found->luaAt, found->luaSize);
}

const ScriptNames::LuaEntry* ScriptNames::FindEntry(std::string_view made, std::uint32_t hash) const {
    const std::uint32_t number = luaSlots_.Find(hash, [&](std::uint32_t k) {
        const LuaEntry& entry = luaEntries_[k - 1];
        return entry.hash == hash && Text(entry.madeAt, entry.madeSize) == made;
    });
    return number == 0 ? nullptr : &luaEntries_[number - 1];
}

std::uint32_t ScriptNames::Keep(std::string_view text) {
    // The texts are found by offset: 4 GB of made-up names is far beyond any map.
    if (luaText_.size() + text.size() > UINT32_MAX) throw std::length_error("made-up names beyond 4 GB");
    const auto at = static_cast<std::uint32_t>(luaText_.size());
    luaText_.append(text);
    return at;
}

}  // namespace cJass

// Names that an earlier stage made up for a file (the vJass stage turns a
// struct member into a plain JASS global such as "Point__x"), with the Lua
// each is written as ("Point.x"), the globals that stand for class tables,
// and the functions the map's InitBlizzard() must run afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <unordered_set>

#include "support/EntrySlots.h"

namespace cJass {

class ScriptNames {
public:
    void Clear();
    void SetLuaName(std::string made, std::string lua);
    void AddClassTable(std::string name) { classTables_.insert(std::move(name)); }
    void SetInitializers(std::vector<std::string> functions) { initializers_ = std::move(functions); }
    void SetHelpers(std::vector<std::string> helpers) { helpers_ = std::move(helpers); }

    bool Empty() const {
        return luaEntries_.empty() && classTables_.empty() && initializers_.empty() && helpers_.empty();
    }
    // The Lua text of a made-up name, empty for any other name; it stays
    // valid until the next SetLuaName.
    std::string_view LuaNameOf(std::string_view name) const;
    bool IsClassTable(std::string_view name) const { return classTables_.find(name) != classTables_.end(); }
    const std::vector<std::string>& Initializers() const { return initializers_; }
    // Lua functions the stage's code calls, written at the file's top.
    const std::vector<std::string>& Helpers() const { return helpers_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Made-up names and their Lua texts, one after another in one text:
    // a map of thousands of structs' members, each a node with two strings
    // of its own, would hold three times as much through the whole parse.
    struct LuaEntry {
        std::uint32_t madeAt, madeSize, luaAt, luaSize;
        std::uint32_t hash;
    };
    std::string_view Text(std::uint32_t at, std::uint32_t size) const { return std::string_view(luaText_).substr(at, size); }
    const LuaEntry* FindEntry(std::string_view made, std::uint32_t hash) const;
    std::uint32_t Keep(std::string_view text);
    std::string luaText_;
    std::vector<LuaEntry> luaEntries_;
    EntrySlots luaSlots_;
    // The vJass stage's names join a struct and a member with "__": while
    // every made-up name has that mark, a name without it is none of them.
    static constexpr std::string_view kMark = "__";
    bool allMarked_ = true;
    std::unordered_set<std::string, Hash, std::equal_to<>> classTables_;
    std::vector<std::string> initializers_;
    std::vector<std::string> helpers_;
};

// The names of the file being parsed, consulted by LuaSafeName; null (the
// usual case) when the file has none.
void UseScriptNames(const ScriptNames* names);

}  // namespace cJass

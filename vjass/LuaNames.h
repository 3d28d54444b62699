// The Lua text of each name the struct pass makes up: "Point__x" is written
// "Point.x". A script's structs make thousands of such names, each known by
// the struct's name and the member's, so only the made-up name is kept (all
// of them in one string) and its Lua text is written from it when asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/EntrySlots.h"

namespace vjass {

class LuaNames {
public:
    // made is structName + "__" + member: its Lua text is structName + "."
    // + member, with an underscore after a member that Lua reserves. A name
    // made before keeps what it was given first.
    void Add(std::string_view made, std::size_t structNameSize, bool reserved);

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // The Lua text of a made-up name, "" for any other name.
    std::string LuaOf(std::string_view made) const;
    // Each made-up name with its Lua text, in the order they were made.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Entry& entry : entries_) visit(std::string(MadeOf(entry)), LuaText(entry));
    }

private:
    struct Entry {
        std::uint32_t at = 0, size = 0;
        std::uint32_t hash = 0;
        std::uint32_t structNameSize : 31;
        std::uint32_t reserved : 1;
    };
    static std::uint32_t HashOf(std::string_view made);
    const Entry* Lookup(std::string_view made, std::uint32_t hash) const;
    std::string_view MadeOf(const Entry& entry) const { return {text_.data() + entry.at, entry.size}; }
    std::string LuaText(const Entry& entry) const;

    std::string text_;  // the made-up names, one after another
    std::vector<Entry> entries_;
    EntrySlots slots_;
};

}  // namespace vjass

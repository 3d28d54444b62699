// What the struct pass knows of a name outside any struct: the struct,
// function interface, global and function it is. A script has thousands of
// globals and functions, so the table is one open-addressing index over
// small records whose texts are kept in one string: no block per name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/EntrySlots.h"

namespace vjass {

struct StructInfo;

// A name may be several things at once; the expression writer asks in the
// order of the fields. The views are into the table, which must not change
// while they are used.
struct NameFacts {
    const StructInfo* structInfo = nullptr;
    bool functionInterface = false;
    bool isGlobal = false;
    bool globalArray = false;
    bool isFunction = false;
    std::string_view globalType;  // when isGlobal
    std::string_view returns;     // when isFunction
};

class NameTable {
public:
    NameFacts Find(std::string_view name) const;

    // A global declared again takes the later type; once an array, it stays one.
    void SetGlobal(std::string_view name, std::string_view type, bool array);
    // A function declared again takes the later return type.
    void SetReturns(std::string_view name, std::string_view returns);
    void SetStruct(std::string_view name, const StructInfo* info);
    void SetFunctionInterface(std::string_view name);
    // The globals, functions and function interfaces of other that this
    // table does not have (structs are the model's to add).
    void Merge(const NameTable& other);

    // Whether a struct or function interface has a name as long as type:
    // a type of another length is neither, without a lookup.
    bool MayNameType(std::string_view type) const { return (typeNameLengths_ & LengthBit(type.size())) != 0; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint32_t nameAt = 0, nameSize = 0;
        std::uint32_t typeAt = 0, typeSize = 0;
        std::uint32_t returnsAt = 0, returnsSize = 0;
        const StructInfo* structInfo = nullptr;
        std::uint32_t hash = 0;
        bool functionInterface = false;
        bool isGlobal = false;
        bool globalArray = false;
        bool isFunction = false;
    };
    // Bit n (n up to 63, longer names in bit 63) stands for names n bytes long.
    static std::uint64_t LengthBit(std::size_t size) { return std::uint64_t{1} << (size < 63 ? size : 63); }
    static std::uint32_t HashOf(std::string_view name);
    const Entry* Lookup(std::string_view name, std::uint32_t hash) const;
    Entry& Add(std::string_view name);  // the name's entry, made when there is none
    std::uint32_t Keep(std::string_view text);
    // A type or return type: a few types serve most names, so one kept
    // lately is used again.
    std::uint32_t KeepType(std::string_view type);
    std::string_view View(std::uint32_t at, std::uint32_t size) const { return {text_.data() + at, size}; }
    std::string_view NameOf(const Entry& e) const { return View(e.nameAt, e.nameSize); }

    std::string text_;             // every name and type, one after another
    std::vector<Entry> entries_;   // in the order the names came
    EntrySlots slots_;
    std::uint64_t typeNameLengths_ = 0;
    struct Kept {
        std::uint32_t at = 0, size = 0;
    };
    Kept recentTypes_[4];
    std::size_t nextRecent_ = 0;
};

}  // namespace vjass

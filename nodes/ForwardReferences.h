// What a file written a declaration at a time could not know: the names its
// preparation and writers looked up in the file's tables without finding
// them. Written whole, a file's tables know every declaration before any
// body is read; written as it is parsed, only the declarations before. The
// two texts differ only where a lookup missed a name that the file declares
// further down, so every miss is recorded here and every declaration asks
// whether its name was missed before: if one was, the streamed text is not
// the file's and the file is translated again whole.
//
// Only hashes are kept (names of freed nodes cannot be), 64 bits each: two
// names with one hash can only make a file be translated whole needlessly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "nodes/NameHash.h"

namespace cJass {

class ForwardReferences {
public:
    // The tables of a file, told apart so that a miss in one is not taken
    // for a declaration in another.
    enum class Table : std::uint8_t { Global, Function, StringGlobal };

    ForwardReferences() { Clear(); }

    // Inline, and most often one probe: the lookups that miss are many,
    // the names they miss few.
    void Missed(std::string_view name, Table table) {
        const std::uint64_t hash = Hash(name, table);
        if (slots_[hash & (slots_.size() - 1)] != hash) Insert(hash);
    }
    // A name is declared: was it missed before?
    void Declared(std::string_view name, Table table) {
        if (used_ != 0 && Contains(Hash(name, table))) laterDeclaration_ = true;
    }
    // Some lookup missed a name declared after it.
    bool LaterDeclarationMissed() const { return laterDeclaration_; }
    void Clear();

private:
    // A different start for each table; 0 marks a free slot, so no hash is 0.
    static std::uint64_t Hash(std::string_view name, Table table) {
        const std::uint64_t hash = NameHash(name, static_cast<std::uint64_t>(table) + 1);
        return hash != 0 ? hash : 1;
    }
    bool Contains(std::uint64_t hash) const;
    void Insert(std::uint64_t hash);
    void Grow();

    std::vector<std::uint64_t> slots_;  // never empty: a power of two, at most half full; 0: free
    std::size_t used_ = 0;
    bool laterDeclaration_ = false;
};

}  // namespace cJass

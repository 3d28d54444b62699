// A set of names, asked with a view so that looking a name up never copies
// it. Registries of a file are asked far more often than they grow (every
// identifier and every local is looked up), and mostly for names they do
// not hold, so the lookup touches one small array: open addressing over
// slots that keep each name's hash beside the index of the name, which is
// only read when the hashes agree.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "nodes/NameHash.h"

namespace cJass {

class TextSet {
public:
    TextSet() = default;
    TextSet(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) insert(name);
    }

    // Out of line: it is asked from hot paths that only need a call.
    [[gnu::noinline]] bool contains(std::string_view name) const { return Find(name, Hash(name)) != nullptr; }

    // False when the name was there already.
    bool insert(std::string_view name) {
        const std::uint32_t hash = Hash(name);
        if (Find(name, hash)) return false;
        if ((ends_.size() + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
        pool_.append(name);
        ends_.push_back(pool_.size());
        Place(hash, static_cast<std::uint32_t>(ends_.size()));
        return true;
    }

    void clear() {
        pool_.clear();
        ends_.clear();
        slots_.clear();
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t name = 0;  // number of the name in ends_ (from 1); 0: free
    };

    // The cheap name hash: the sets are asked at nearly every operand, and
    // std::hash is a call that costs more than the lookup itself.
    static std::uint32_t Hash(std::string_view name) { return static_cast<std::uint32_t>(NameHash(name)); }

    // Name i (1-based) of the pool.
    std::string_view Name(std::uint32_t i) const {
        const std::size_t begin = i > 1 ? ends_[i - 2] : 0;
        return std::string_view(pool_).substr(begin, ends_[i - 1] - begin);
    }

    const Slot* Find(std::string_view name, std::uint32_t hash) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.name == 0) return nullptr;
            if (slot.hash == hash && Name(slot.name) == name) return &slot;
        }
    }

    void Place(std::uint32_t hash, std::uint32_t name) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i].name != 0) i = (i + 1) & mask;
        slots_[i] = Slot{hash, name};
    }

    // The slots keep their names' hashes: growing hashes no name again.
    void Rehash(std::size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.name != 0) Place(slot.hash, slot.name);
    }

    std::vector<Slot> slots_;  // a power of two, at most half full
    // The names one after another in one text (tens of thousands of names
    // of a map, each a string of its own, cost three times their bytes),
    // and where each ends.
    std::string pool_;
    std::vector<std::size_t> ends_;
};

// A set that holds few names and is asked about many: a bit per first byte
// and length, and one per last byte and length, refuse most absent names
// before any hashing (the names of a map share their first bytes, "udg_",
// "gg_", far more than their last).
class FilteredTextSet {
public:
    void insert(std::string_view name) {
        set_.insert(name);
        firsts_[First(name)] |= LengthBit(name);
        lasts_[Last(name)] |= LengthBit(name);
    }
    bool contains(std::string_view name) const { return MayContain(name) && set_.contains(name); }
    // False for most absent names, at the cost of two loads; true for every
    // name the set holds.
    bool MayContain(std::string_view name) const {
        const std::uint64_t length = LengthBit(name);
        return (firsts_[First(name)] & length) != 0 && (lasts_[Last(name)] & length) != 0;
    }
    void clear() {
        set_.clear();
        firsts_.fill(0);
        lasts_.fill(0);
    }

private:
    static unsigned char First(std::string_view name) { return name.empty() ? 0 : static_cast<unsigned char>(name[0]); }
    static unsigned char Last(std::string_view name) { return name.empty() ? 0 : static_cast<unsigned char>(name.back()); }
    static std::uint64_t LengthBit(std::string_view name) { return std::uint64_t{1} << (name.size() % 64); }

    TextSet set_;
    std::array<std::uint64_t, 256> firsts_{}, lasts_{};
};

}  // namespace cJass

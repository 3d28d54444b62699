// The slots of an open-addressing index over entries kept in a vector
// elsewhere (names in one text, with their hashes): each slot holds an
// entry's number, its index plus one, 0 for a free slot. A power of two,
// at most half full, so that a miss (the usual answer) ends after few
// slots. The owner keeps the entries and their hashes; this keeps where
// they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class EntrySlots {
public:
    // The number of the entry that `matches` accepts among those placed
    // under `hash`, or 0 when none does.
    template <class Matches>
    std::uint32_t Find(std::uint32_t hash, Matches matches) const {
        if (slots_.empty()) return 0;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint32_t number = slots_[at];
            if (number == 0 || matches(number)) return number;
        }
    }

    // Places entry `number` (the newest of `number` entries) under `hash`,
    // growing first when the slots would be more than half full;
    // hashOf(k) gives the hash of entry k for placing them again.
    template <class HashOf>
    void Add(std::uint32_t number, std::uint32_t hash, HashOf hashOf) {
        if (static_cast<std::size_t>(number) * 2 > slots_.size()) {
            slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
            for (std::uint32_t k = 1; k < number; ++k) Place(hashOf(k), k);
        }
        Place(hash, number);
    }

    void Clear() { std::vector<std::uint32_t>().swap(slots_); }

private:
    void Place(std::uint32_t hash, std::uint32_t number) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        while (slots_[at] != 0) at = (at + 1) & mask;
        slots_[at] = number;
    }

    std::vector<std::uint32_t> slots_;
};

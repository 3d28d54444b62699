// The OperandWraps of one preparation, by node. A file has few of them and
// they are looked up only for the nodes marked wrapped, but a map would
// allocate one node for each and free it with every batch of a file
// written as it is parsed: here they are kept in one vector, found through
// a table of open addressing over its indexes, and forgetting them costs
// what was added, not the table's size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cJass {

class Node;

// Text written around an operand of a helper call (an integer division, a
// remainder, a 32-bit wrap) or of a compound assignment's right side: the
// calls and parentheses that open before it and how many ")" close after
// it. Only a few operands of a file have one, so they live beside the
// tree, not in every node.
struct OperandWrap {
    // One code per opening, innermost first (the order in which the
    // expression's operators are read): see WrapOpening.
    std::string openings;
    std::uint32_t closes = 0;
};

class OperandWraps {
public:
    // The node's wrap, made empty when it has none. The reference holds
    // until the next wrap is made.
    OperandWrap& Of(const Node* node) {
        if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
        const std::size_t slot = SlotOf(node);
        if (slots_[slot] == 0) {
            entries_.push_back(Entry{node, static_cast<std::uint32_t>(slot), {}});
            slots_[slot] = static_cast<std::uint32_t>(entries_.size());
        }
        return entries_[slots_[slot] - 1].wrap;
    }
    const OperandWrap* Find(const Node* node) const {
        if (entries_.empty()) return nullptr;
        const std::uint32_t index = slots_[SlotOf(node)];
        return index == 0 ? nullptr : &entries_[index - 1].wrap;
    }
    void Clear() {
        for (const Entry& entry : entries_) slots_[entry.slot] = 0;
        entries_.clear();
    }

private:
    struct Entry {
        const Node* node;
        std::uint32_t slot;  // where the table points at it
        OperandWrap wrap;
    };

    static std::size_t Hash(const Node* node) {
        const std::uint64_t bits = reinterpret_cast<std::uintptr_t>(node) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(bits >> 32);
    }
    // The slot of node, or the free one where it would go.
    std::size_t SlotOf(const Node* node) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Hash(node) & mask;
        while (slots_[i] != 0 && entries_[slots_[i] - 1].node != node) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        slots_.assign(slots_.empty() ? 64 : slots_.size() * 2, 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t index = 0; index < entries_.size(); ++index) {
            std::size_t i = Hash(entries_[index].node) & mask;
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = static_cast<std::uint32_t>(index + 1);
            entries_[index].slot = static_cast<std::uint32_t>(i);
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // a power of two, at most half full; 0 is free
};

}  // namespace cJass

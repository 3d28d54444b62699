// The subnodes of one node: an ordered list of plain node pointers, like a
// vector, but kept in the tree's arena. Most nodes have no subnodes or only
// a few, and a tree has hundreds of thousands of nodes, so one heap block
// per list (and new ones while it grows) would cost more than the nodes
// themselves; from the arena the lists come without a call of malloc, on
// the same huge pages as the nodes, and go with the tree's blocks.
//
// The list does not own its storage: the node that holds it says where it
// comes from (its tree's arena, or the heap for a node made outside any
// tree, which frees it with FreeHeap). Storage left behind when a list
// grows is reused by the next list of that size.
//
// Its storage doubles from four slots, so the size tells the capacity, and
// the list is a pointer and a 32-bit size: a node holds it as
// [[no_unique_address]], which lets the node's next small field take the
// four bytes after the size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "nodes/NodeArena.h"

namespace cJass {

class Node;
class NodeArena;

class SubnodeList {
public:
    SubnodeList() = default;
    SubnodeList(const SubnodeList&) = delete;
    SubnodeList& operator=(const SubnodeList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Node** begin() { return slots_; }
    Node** end() { return slots_ + size_; }
    Node* const* begin() const { return slots_; }
    Node* const* end() const { return slots_ + size_; }
    Node*& operator[](std::size_t index) { return slots_[index]; }
    Node* operator[](std::size_t index) const { return slots_[index]; }
    Node* front() const { return slots_[0]; }
    Node* back() const { return slots_[size_ - 1]; }

    // Appends; new storage comes from the arena (the heap when there is
    // none).
    void push_back(Node* child, NodeArena* arena) {
        push_back(child, [arena] { return arena; });
    }
    // The same with the arena asked of arenaOf only when the list needs
    // storage, which most appends do not.
    template <typename ArenaOf>
    void push_back(Node* child, const ArenaOf& arenaOf) {
        if (Full()) {
            NodeArena* arena = arenaOf();
            // The first storage of a list in a tree, the common case, inline.
            if (size_ == 0 && arena) slots_ = static_cast<Node**>(arena->TakeSlots(kFirstCapacity * sizeof(Node*), kFirstCapacity));
            else Grow(arena);
        }
        slots_[size_++] = child;
    }
    // Empties the list without touching its storage (which went with its
    // arena's tree).
    void Forget() noexcept {
        slots_ = nullptr;
        size_ = 0;
    }
    // Frees storage that came from the heap (a list grown without arena).
    void FreeHeap() noexcept;

private:
    // Room for four at first: most lists that grow past one (a call's
    // arguments, an expression's operands and operators) stay within four,
    // and each move saved costs more than the slots a short list leaves
    // free (storage left behind is reused by the next list of its size
    // anyway; the tree's peak memory did not change).
    static constexpr std::uint32_t kFirstCapacity = 4;

    // No storage yet, or its slots (four, then a power of two) all taken.
    bool Full() const noexcept { return size_ < kFirstCapacity ? size_ == 0 : (size_ & (size_ - 1)) == 0; }
    void Grow(NodeArena* arena);

    Node** slots_ = nullptr;
    std::uint32_t size_ = 0;
};

}  // namespace cJass

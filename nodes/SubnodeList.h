// The subnodes of one node: an ordered list of shared node pointers, like a
// vector, but kept in the tree's arena. Most nodes have no subnodes or only
// a few, and a tree has hundreds of thousands of nodes, so one heap block
// per list (and new ones while it grows) would cost more than the nodes
// themselves; from the arena the lists come without a call of malloc, on
// the same huge pages as the nodes.
//
// A list's storage starts with the address of the arena it came from, so
// the arena lives as long as the storage, and storage left behind when a
// list grows is reused by the next list of that size. A node made outside
// any tree keeps its list on the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace cJass {

class Node;
class NodeArena;
using NodePtr = std::shared_ptr<Node>;

class SubnodeList {
public:
    SubnodeList() = default;
    ~SubnodeList() { Release(); }
    SubnodeList(const SubnodeList&) = delete;
    SubnodeList& operator=(const SubnodeList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    NodePtr* begin() { return slots_; }
    NodePtr* end() { return slots_ + size_; }
    const NodePtr* begin() const { return slots_; }
    const NodePtr* end() const { return slots_ + size_; }
    NodePtr& operator[](std::size_t index) { return slots_[index]; }
    const NodePtr& operator[](std::size_t index) const { return slots_[index]; }
    NodePtr& front() { return slots_[0]; }
    const NodePtr& front() const { return slots_[0]; }
    NodePtr& back() { return slots_[size_ - 1]; }
    const NodePtr& back() const { return slots_[size_ - 1]; }

    // Appends; new storage comes from the arena (the heap when there is
    // none). Only the thread that builds the arena's tree appends.
    void push_back(NodePtr child, NodeArena* arena) {
        if (size_ == capacity_) Grow(arena);
        new (slots_ + size_) NodePtr(std::move(child));
        ++size_;
    }
    // Drops every subnode; the storage stays for new ones.
    void clear();
    // Drops every subnode and the storage.
    void Release();

private:
    void Grow(NodeArena* arena);

    NodePtr* slots_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace cJass

// Memory for the nodes of one tree. Nodes are many, small and freed all at
// once, so they are carved from large blocks instead of one malloc each;
// the blocks ask the system for huge pages, which cuts the cost of first
// touching the memory of a large tree.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace cJass {

class NodeArena {
public:
    NodeArena() = default;
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment) {
        std::size_t offset = (used_ + alignment - 1) & ~(alignment - 1);
        if (offset + bytes > capacity_) return AllocateSlow(bytes, alignment);
        used_ = offset + bytes;
        return block_ + offset;
    }

private:
    void* AllocateSlow(std::size_t bytes, std::size_t alignment);

    std::vector<void*> blocks_;
    char* block_ = nullptr;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::size_t nextBlockSize_ = 64 * 1024;
};

// Hands arena memory to std::allocate_shared. Each node's control block
// keeps a share of the arena, so the memory outlives every node made from
// it, wherever the last reference to a node is held.
template <typename T>
class ArenaAllocator {
public:
    using value_type = T;
    explicit ArenaAllocator(std::shared_ptr<NodeArena> arena) : arena_(std::move(arena)) {}
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena_(other.arena_) {}

    T* allocate(std::size_t n) { return static_cast<T*>(arena_->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) {}

    template <typename U>
    bool operator==(const ArenaAllocator<U>& other) const { return arena_ == other.arena_; }

private:
    template <typename U>
    friend class ArenaAllocator;
    std::shared_ptr<NodeArena> arena_;
};

}  // namespace cJass

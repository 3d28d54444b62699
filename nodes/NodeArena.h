// Memory for the nodes of one tree. Nodes are many, small and freed all at
// once, so they are carved from large blocks instead of one malloc each;
// the large blocks ask the system for huge pages, which cuts the cost of
// first touching the memory of a large tree.
//
// The arena lives while its tree's root uses it or any node made from it is
// alive, wherever the last reference to a node is held: the root detaches
// it when it starts a new tree, and whichever comes last, the detach or the
// release of the last node, frees it. Nodes are made only by the thread that
// builds the tree, so counting them needs no atomic step; releases may come
// from anywhere and are counted atomically.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace cJass {

class NodeArena {
public:
    NodeArena() = default;
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment) {
        std::size_t offset = (used_ + alignment - 1) & ~(alignment - 1);
        if (offset + bytes > capacity_) return AllocateSlow(bytes, alignment);
        used_ = offset + bytes;
        return block_ + offset;
    }

    // The tree to be built will need about this many bytes: its first
    // block is made that large (within limits), so that a large tree sits
    // on huge pages from its first node and a small one takes little.
    void ExpectBytes(std::size_t bytes) noexcept;

    // One more node lives on this arena (called by its builder thread).
    void Acquire() noexcept { ++made_; }

    // Storage of a subnode list of `capacity` slots (a power of two), in
    // `bytes` bytes: storage another list left behind, else new. It keeps
    // the arena alive like a node until it is recycled or released.
    void* TakeSlots(std::size_t bytes, std::uint32_t capacity) {
        Acquire();
        void*& free = freeSlots_[SizeClass(capacity)];
        if (!free) return Allocate(bytes, alignof(void*));
        void* storage = free;
        free = *static_cast<void**>(storage);
        return storage;
    }
    // Storage a growing list left behind, kept for the next list of its
    // size (called by the builder thread only).
    void RecycleSlots(void* storage, std::uint32_t capacity) noexcept {
        void*& free = freeSlots_[SizeClass(capacity)];
        *static_cast<void**>(storage) = free;
        free = storage;
        Release();
    }
    // Storage of a list that is gone, from whichever thread.
    void ReleaseSlots() noexcept { Release(); }
    // A node made from this arena is gone; the last one frees a detached arena.
    void Release() noexcept {
        if (balance_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    // The root no longer makes nodes here; frees the arena if none is alive.
    void Detach() noexcept {
        const long long made = static_cast<long long>(made_);
        if (balance_.fetch_add(made, std::memory_order_acq_rel) + made == 0) delete this;
    }

private:
    ~NodeArena();
    static unsigned SizeClass(std::uint32_t capacity) noexcept { return static_cast<unsigned>(std::countr_zero(capacity)); }
    void* AllocateSlow(std::size_t bytes, std::size_t alignment);

    std::vector<void*> blocks_;
    char* block_ = nullptr;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::size_t nextBlockSize_ = 64 * 1024;

    void* freeSlots_[32] = {};  // per size class, linked through their first word

    std::size_t made_ = 0;
    // Until the detach: minus the nodes released so far (so it never reads
    // 1). From the detach on: the nodes still alive.
    std::atomic<long long> balance_{0};
};

// Hands arena memory to std::allocate_shared: each node's control block
// keeps the arena's address and tells it when the node is gone.
template <typename T>
class ArenaAllocator {
public:
    using value_type = T;
    explicit ArenaAllocator(NodeArena* arena) noexcept : arena_(arena) {}
    template <typename U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena_(other.arena_) {}

    T* allocate(std::size_t n) {
        T* memory = static_cast<T*>(arena_->Allocate(n * sizeof(T), alignof(T)));
        arena_->Acquire();
        return memory;
    }
    void deallocate(T*, std::size_t) noexcept { arena_->Release(); }

    template <typename U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept { return arena_ == other.arena_; }

private:
    template <typename U>
    friend class ArenaAllocator;
    NodeArena* arena_;
};

}  // namespace cJass

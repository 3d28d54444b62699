// Memory for the nodes of one tree. Nodes are many, small and freed all at
// once, so they are carved from large blocks instead of one malloc each,
// and they own nothing but their place there: the tree refers to them by
// plain pointers, and freeing the tree is rewinding its blocks, which the
// next file's tree then fills again. Only the few nodes that keep texts or
// lists of their own on the heap (functions, declarations, comments,
// classes) are put on a list whose destructors run before the rewind.
//
// The large blocks ask the system for huge pages, which cuts the cost of
// first touching the memory of a large tree.
//
// The root owns its arena. A node handle held outside the tree (NodePtr, in
// tests and in the few calls that hand a node back) keeps the arena alive:
// when the root starts a new tree while such handles exist, it leaves the
// old arena to them (the last one frees it) and starts a new one. Only the
// thread that builds the tree uses an arena.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cJass {

class Node;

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

    // The tree to be built will need at most about this many bytes: the next
    // block the arena makes is made large enough for what its blocks lack of
    // that (within limits), so that a large tree sits on huge pages from its
    // first node, in one block, and a small one takes little.
    void ExpectBytes(std::size_t bytes) noexcept;

    // Storage of a subnode list of `capacity` slots (a power of two), in
    // `bytes` bytes: storage another list left behind, else new.
    void* TakeSlots(std::size_t bytes, std::uint32_t capacity) {
        void*& free = freeSlots_[SizeClass(capacity)];
        if (!free) return Allocate(bytes, alignof(void*));
        void* storage = free;
        free = *static_cast<void**>(storage);
        return storage;
    }
    // Storage a growing list left behind, kept for the next list of its size.
    void RecycleSlots(void* storage, std::uint32_t capacity) noexcept {
        void*& free = freeSlots_[SizeClass(capacity)];
        *static_cast<void**>(storage) = free;
        free = storage;
    }
    // Storage of a long list (the file's top level): from the heap, where
    // the storage it leaves behind when it grows goes back at once; the
    // arena frees what is left of it with the tree.
    void* TakeLongSlots(std::size_t bytes);
    void ReturnLongSlots(void* storage) noexcept;

    // A node that owns heap memory: its destructor runs when the tree is
    // freed. Reserve first, so that the node, once made, is always listed.
    void ReserveDestructor() {
        if (destructors_.size() == destructors_.capacity()) ReserveOneMore(destructors_);
    }
    void AddDestructor(Node* node) noexcept { destructors_.push_back(node); }
    // A node made outside any tree that was attached to this tree: the tree
    // holds one of its references until it is freed. Reserve first.
    void ReserveAdoption() { ReserveOneMore(adopted_); }
    void AdoptLoose(Node* node) noexcept;

    // Handles held outside the tree (see the top of this file).
    void Retain() noexcept { ++handles_; }
    void Release() noexcept {
        if (--handles_ == 0 && detached_) delete this;
    }
    bool HasHandles() const noexcept { return handles_ != 0; }
    // The root is done with this arena: freed now unless handles hold it,
    // else by the last of them.
    void Detach() noexcept {
        if (handles_ == 0) delete this;
        else detached_ = true;
    }

    // Frees the tree: runs the destructors listed, lets go of adopted
    // nodes, and keeps the blocks for the next tree, which starts at the
    // first of them.
    void Rewind() noexcept;

    // Bytes handed out since the last rewind (with alignment): for
    // measuring, and asked before every top-level node of a file written
    // as it is parsed.
    std::size_t BytesUsed() const noexcept { return block_ ? spentBefore_ + used_ : 0; }

private:
    struct Block {
        char* memory;
        std::size_t size;
    };
    static unsigned SizeClass(std::uint32_t capacity) noexcept { return static_cast<unsigned>(std::countr_zero(capacity)); }
    void* AllocateSlow(std::size_t bytes, std::size_t alignment);
    // Room for one more entry, growing geometrically (a reserve of one more
    // would make every addition a copy).
    template <typename T>
    static void ReserveOneMore(std::vector<T>& list) {
        if (list.size() == list.capacity()) list.reserve(list.capacity() < 16 ? 16 : list.capacity() * 2);
    }
    void FreeTree() noexcept;

    std::vector<Block> blocks_;
    std::size_t current_ = 0;  // index of the block being filled, when there is one
    char* block_ = nullptr;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::size_t spentBefore_ = 0;  // the sizes of the blocks before the current one
    std::size_t nextBlockSize_ = 64 * 1024;

    void* freeSlots_[32] = {};  // per size class, linked through their first word
    std::vector<void*> longSlots_;
    std::vector<Node*> destructors_;
    std::vector<Node*> adopted_;

    std::size_t handles_ = 0;
    bool detached_ = false;
};

}  // namespace cJass

// Growing, clearing and releasing the storage of a subnode list.
#include "nodes/SubnodeList.h"

#include <cstdlib>
#include <limits>
#include <new>

#include "nodes/Node.h"
#include "nodes/NodeArena.h"
#include "support/HugePages.h"

namespace cJass {

namespace {

// Storage is a header holding the owning arena (none for the heap),
// followed by the slots.
NodeArena** HeaderOf(NodePtr* slots) { return reinterpret_cast<NodeArena**>(slots) - 1; }

std::size_t StorageBytes(std::uint32_t capacity) { return sizeof(NodeArena*) + capacity * sizeof(NodePtr); }

// Storage off the arena (freed with std::free): a huge page for a long
// list, as one fault of a huge page costs less than those of a quarter of
// it in small pages.
void* HeapStorage(std::size_t bytes) {
    std::size_t capacity = 0;
    void* storage = bytes >= hugepages::kSize / 4 ? hugepages::Allocate(bytes, capacity) : std::malloc(bytes);
    if (!storage) throw std::bad_alloc();
    return storage;
}

// Room for two at first: a list that grows past one saves its first move,
// and the slot a single subnode leaves free costs less than that move
// (storage left behind is reused by the next list of its size anyway).
constexpr std::uint32_t kFirstCapacity = 2;
constexpr std::uint32_t kLongestArenaList = 1024;

}  // namespace

void SubnodeList::Grow(NodeArena* arena) {
    if (capacity_ > std::numeric_limits<std::uint32_t>::max() / 2) throw std::bad_alloc();
    const std::uint32_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
    // Long lists (the file's top level) grow on the heap, which takes back
    // the storage they leave behind; the arena keeps it for lists of that
    // size, and there are hardly any.
    if (capacity > kLongestArenaList) arena = nullptr;
    void* storage = arena ? arena->TakeSlots(StorageBytes(capacity), capacity) : HeapStorage(StorageBytes(capacity));
    NodeArena** header = static_cast<NodeArena**>(storage);
    *header = arena;
    NodePtr* slots = reinterpret_cast<NodePtr*>(header + 1);
    for (std::uint32_t i = 0; i < size_; ++i) {
        new (slots + i) NodePtr(std::move(slots_[i]));
        slots_[i].~NodePtr();
    }
    if (slots_) {
        // Left behind for the next list of this size when it is of the same
        // arena (so only the thread that builds that tree touches it).
        NodeArena* owner = *HeaderOf(slots_);
        if (!owner) std::free(HeaderOf(slots_));
        else if (owner == arena) owner->RecycleSlots(HeaderOf(slots_), capacity_);
        else owner->ReleaseSlots();
    }
    slots_ = slots;
    capacity_ = capacity;
}

void SubnodeList::clear() {
    for (std::uint32_t i = 0; i < size_; ++i) slots_[i].~NodePtr();
    size_ = 0;
}

void SubnodeList::Release() {
    clear();
    if (!slots_) return;
    NodeArena* owner = *HeaderOf(slots_);
    if (owner) owner->ReleaseSlots();
    else std::free(HeaderOf(slots_));
    slots_ = nullptr;
    capacity_ = 0;
}

}  // namespace cJass

// The blocks of a node arena: small ones from the heap while a tree is
// small, then doubling blocks that ask for huge pages once they are large;
// freeing a tree and reusing its blocks for the next one.
#include "nodes/NodeArena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "nodes/Node.h"
#include "support/HugePages.h"

namespace cJass {

namespace {

// Blocks double up to kLargestBlock; an expected tree may ask for a first
// block of up to kLargestFirstBlock.
constexpr std::size_t kLargestBlock = 32 * 1024 * 1024;
constexpr std::size_t kLargestFirstBlock = 128 * 1024 * 1024;
constexpr std::size_t kSmallestBlock = 64 * 1024;
constexpr std::size_t kSmallestHugeBlock = 8 * 1024 * 1024;

// Heap storage freed with std::free: a huge page for a long list, as one
// fault of a huge page costs less than those of a quarter of it in small
// pages.
void* HeapStorage(std::size_t bytes) {
    std::size_t capacity = 0;
    void* storage = bytes >= hugepages::kSize / 4 ? hugepages::Allocate(bytes, capacity) : std::malloc(bytes);
    if (!storage) throw std::bad_alloc();
    return storage;
}

}  // namespace

void NodeArena::ExpectBytes(std::size_t bytes) noexcept {
    std::size_t have = 0;
    for (const Block& block : blocks_) have += block.size;
    if (have >= bytes) return;
    // A small block of a power of two; a large one of whole huge pages.
    const std::size_t want = std::min(bytes - have, kLargestFirstBlock);
    std::size_t size = kSmallestBlock;
    while (size < want && size < kSmallestHugeBlock) size *= 2;
    if (size < want) size = (want + hugepages::kSize - 1) / hugepages::kSize * hugepages::kSize;
    if (size > nextBlockSize_) nextBlockSize_ = size;
}

NodeArena::~NodeArena() {
    FreeTree();
    for (const Block& block : blocks_) std::free(block.memory);
}

void* NodeArena::AllocateSlow(std::size_t bytes, std::size_t alignment) {
    // A block an earlier tree filled, when one is left that is large enough.
    std::size_t next = block_ ? current_ + 1 : 0;
    while (next < blocks_.size() && blocks_[next].size < bytes + alignment) ++next;
    if (next == blocks_.size()) {
        std::size_t size = nextBlockSize_;
        while (size < bytes + alignment) size *= 2;
        if (nextBlockSize_ < kLargestBlock) nextBlockSize_ *= 2;
        ReserveOneMore(blocks_);
        // Huge pages for the blocks of a large tree only: a huge page is
        // touched whole, which a small tree would not fill.
        void* memory = size >= kSmallestHugeBlock ? hugepages::Allocate(size, size) : std::malloc(size);
        if (!memory) throw std::bad_alloc();
        blocks_.push_back(Block{static_cast<char*>(memory), size});
    }
    // A block skipped for being too small counts as spent, as it did before.
    spentBefore_ = 0;
    for (std::size_t i = 0; i < next; ++i) spentBefore_ += blocks_[i].size;
    current_ = next;
    block_ = blocks_[next].memory;
    capacity_ = blocks_[next].size;
    used_ = 0;
    return Allocate(bytes, alignment);
}

void* NodeArena::TakeLongSlots(std::size_t bytes) {
    ReserveOneMore(longSlots_);
    void* storage = HeapStorage(bytes);
    longSlots_.push_back(storage);
    return storage;
}

void NodeArena::ReturnLongSlots(void* storage) noexcept {
    // There are hardly any: the one that grows is usually the last.
    auto found = std::find(longSlots_.rbegin(), longSlots_.rend(), storage);
    if (found == longSlots_.rend()) return;
    *found = longSlots_.back();
    longSlots_.pop_back();
    std::free(storage);
}

void NodeArena::AdoptLoose(Node* node) noexcept {
    Node::RetainLoose(node);
    adopted_.push_back(node);
}

void NodeArena::FreeTree() noexcept {
    for (auto node = destructors_.rbegin(); node != destructors_.rend(); ++node) (*node)->~Node();
    destructors_.clear();
    for (Node* node : adopted_) Node::ReleaseLoose(node);
    adopted_.clear();
    for (void* storage : longSlots_) std::free(storage);
    longSlots_.clear();
    std::fill(std::begin(freeSlots_), std::end(freeSlots_), nullptr);
}

void NodeArena::Rewind() noexcept {
    FreeTree();
    block_ = nullptr;
    current_ = 0;
    used_ = 0;
    capacity_ = 0;
    spentBefore_ = 0;
}

}  // namespace cJass

// The blocks of a node arena: small ones from the heap while a tree is
// small, then doubling blocks that ask for huge pages once they are large.
#include "nodes/NodeArena.h"

#include <cstdlib>
#include <new>

#include "support/HugePages.h"

namespace cJass {

namespace {

constexpr std::size_t kLargestBlock = 32 * 1024 * 1024;
constexpr std::size_t kSmallestBlock = 64 * 1024;
constexpr std::size_t kSmallestHugeBlock = 8 * 1024 * 1024;

}  // namespace

void NodeArena::ExpectBytes(std::size_t bytes) noexcept {
    if (!blocks_.empty()) return;
    std::size_t size = kSmallestBlock;
    while (size < bytes && size < kLargestBlock) size *= 2;
    nextBlockSize_ = size;
}

NodeArena::~NodeArena() {
    for (void* block : blocks_) std::free(block);
}

void* NodeArena::AllocateSlow(std::size_t bytes, std::size_t alignment) {
    std::size_t size = nextBlockSize_;
    while (size < bytes + alignment) size *= 2;
    if (nextBlockSize_ < kLargestBlock) nextBlockSize_ *= 2;
    // Huge pages for the blocks of a large tree only: a huge page is
    // touched whole, which a small tree would not fill.
    void* block = size >= kSmallestHugeBlock ? hugepages::Allocate(size, size) : std::malloc(size);
    if (!block) throw std::bad_alloc();
    blocks_.push_back(block);
    block_ = static_cast<char*>(block);
    capacity_ = size;
    used_ = 0;
    return Allocate(bytes, alignment);
}

}  // namespace cJass

// Huge-page blocks: whole, aligned huge pages from the C heap, with the
// system's advice to back them with huge pages where it offers them.
#include "support/HugePages.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace hugepages {

void* Allocate(std::size_t bytes, std::size_t& capacity) {
    capacity = (bytes + kSize - 1) / kSize * kSize;
    void* block = std::aligned_alloc(kSize, capacity);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (block) ::madvise(block, capacity, MADV_HUGEPAGE);
#endif
    return block;
}

}  // namespace hugepages

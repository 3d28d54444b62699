// Huge-page blocks: whole huge pages, aligned where the system offers huge
// pages, from the platform layer.
#include "support/HugePages.h"

#include "platform/Platform.h"

namespace hugepages {

void* Allocate(std::size_t bytes, std::size_t& capacity) {
    capacity = (bytes + kSize - 1) / kSize * kSize;
    return platform::AllocateLargeBlock(capacity, kSize);
}

}  // namespace hugepages

// Memory for large blocks that are filled at once (the node arena's
// blocks, a script's bytes, the pending Lua text): whole huge pages, which
// the system is asked to back with huge pages. Touching such memory the
// first time costs one fault per 2 MB instead of one per 4 KB.
#pragma once

#include <cstddef>

namespace hugepages {

inline constexpr std::size_t kSize = 2 * 1024 * 1024;

// At least `bytes` bytes (the size given is put in `capacity`), aligned to a
// huge page where the system has them; free with std::free. Null when the memory is not there.
void* Allocate(std::size_t bytes, std::size_t& capacity);

}  // namespace hugepages

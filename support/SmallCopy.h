// Copies of a few bytes without a call of memcpy: the writers and the
// compact texts copy pieces of one to a dozen bytes by the hundred thousand,
// where the call would cost more than the copy. Every load and store stays
// inside the n bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Copies n bytes, n at most 16.
inline void CopySmall(char* to, const char* from, std::size_t n) noexcept {
    if (n >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

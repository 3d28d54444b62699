// A hash of a name for the file's name tables, which are asked at nearly
// every operand: a word of eight bytes at a time, and a short name (most
// are) in one or two loads without a loop. Not for anything that must
// resist chosen collisions.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace cJass {

inline std::uint64_t NameHash(std::string_view name, std::uint64_t seed = 0) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    auto mix = [](std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        return hash ^ (hash >> 29);
    };
    const char* bytes = name.data();
    const std::size_t size = name.size();
    std::uint64_t hash = (seed + 1) * 0xC2B2AE3D27D4EB4Full ^ size;
    std::uint64_t word = 0;
    if (size >= 8) {
        std::size_t at = 0;
        for (; at + 8 < size; at += 8) {
            std::memcpy(&word, bytes + at, 8);
            hash = mix(hash, word);
        }
        // The last word ends with the name (it may overlap the one before:
        // the size in the start tells such names apart).
        std::memcpy(&word, bytes + size - 8, 8);
    } else if (size >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, bytes, 4);
        std::memcpy(&last, bytes + size - 4, 4);
        word = first | static_cast<std::uint64_t>(last) << 32;
    } else if (size > 0) {
        const auto byte = [bytes](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])); };
        word = byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16;
    }
    hash = mix(hash, word) * kMultiplier;
    return hash ^ (hash >> 32);
}

}  // namespace cJass

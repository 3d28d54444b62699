// A hash set of texts that is asked with a view, so that looking a name up
// never copies it into a string first.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace cJass {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

}  // namespace cJass

// The line of the user's file that each line of a lowered text came from
// (the vJass stage moves and makes lines), for the positions in warnings.
// Kept as runs: lines that follow their origins one to one, or that all
// stand for one line, cost one entry together, where a number per line
// would hold 0.6 MB for a 100,000-line script through the whole parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cJass {

class LineOrigins {
public:
    // origin[i]: the 0-based line of the user's file that line i came from.
    void Assign(const std::vector<std::uint32_t>& origin);
    void Clear() {
        runs_.clear();
        lines_ = 0;
    }
    bool Empty() const { return lines_ == 0; }
    // The origin of 0-based line `line`; a line past the last takes the
    // last one's.
    std::uint32_t Of(std::size_t line) const;

private:
    struct Run {
        std::uint32_t firstLine;
        std::uint32_t firstOrigin;
        std::uint32_t step;  // 1: one to one; 0: every line stands for firstOrigin
    };
    std::vector<Run> runs_;
    std::size_t lines_ = 0;
};

}  // namespace cJass

#include "parser/LineOrigins.h"

#include <algorithm>

namespace cJass {

void LineOrigins::Assign(const std::vector<std::uint32_t>& origin) {
    runs_.clear();
    lines_ = origin.size();
    std::size_t i = 0;
    while (i < origin.size()) {
        Run run{static_cast<std::uint32_t>(i), origin[i], 1};
        // The second line tells the run's step; a line that breaks it
        // starts the next run.
        std::size_t next = i + 1;
        if (next < origin.size() && origin[next] == origin[i]) run.step = 0;
        while (next < origin.size() && origin[next] == origin[next - 1] + run.step) ++next;
        runs_.push_back(run);
        i = next;
    }
    runs_.shrink_to_fit();
}

std::uint32_t LineOrigins::Of(std::size_t line) const {
    if (runs_.empty()) return static_cast<std::uint32_t>(line);
    if (line >= lines_) line = lines_ - 1;
    // The last run that starts at or before the line.
    auto after = std::upper_bound(runs_.begin(), runs_.end(), line,
                                  [](std::size_t value, const Run& run) { return value < run.firstLine; });
    const Run& run = *(after - 1);
    return run.firstOrigin + run.step * static_cast<std::uint32_t>(line - run.firstLine);
}

}  // namespace cJass

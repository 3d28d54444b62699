// Origins kept as runs give back, for every line, what a number per line
// would: runs of one-to-one lines, of lines standing for one line, jumps
// back and forth, and lines past the end.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "parser/LineOrigins.h"

namespace {

void ExpectSameOrigins(const std::vector<std::uint32_t>& origin) {
    cJass::LineOrigins runs;
    runs.Assign(origin);
    EXPECT_EQ(runs.Empty(), origin.empty());
    for (std::size_t line = 0; line < origin.size(); ++line) {
        ASSERT_EQ(runs.Of(line), origin[line]) << line;
    }
    if (!origin.empty()) {
        EXPECT_EQ(runs.Of(origin.size() + 5), origin.back());
    }
}

TEST(LineOrigins, GiveEveryLineItsOrigin) {
    const std::vector<std::vector<std::uint32_t>> cases = {
        {},
        {7},
        {0, 1, 2, 3, 4},
        {3, 3, 3, 4, 5, 5, 9, 2, 3, 3},
        {10, 9, 8, 7},
        {0, 0, 1, 1, 2, 2},
        {4294967295u, 0, 4294967294u, 4294967295u},
    };
    for (const auto& origin : cases) ExpectSameOrigins(origin);

    // What the vJass stage makes: lines kept in order, with made lines that
    // stand for their struct's line and moved blocks.
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint32_t> origin;
        std::uint32_t at = random() % 50;
        const int lines = static_cast<int>(random() % 300);
        for (int i = 0; i < lines; ++i) {
            switch (random() % 4) {
                case 0: at = random() % 1000; break;
                case 1: break;
                default: ++at; break;
            }
            origin.push_back(at);
        }
        ExpectSameOrigins(origin);
    }
}

}  // namespace

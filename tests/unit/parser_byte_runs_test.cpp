// The run ends of the lexer, sixteen bytes at a time: the same ends as a
// walk byte by byte, for every byte value, at every offset and close to the
// end of the buffer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "parser/ByteRuns.h"

namespace {

using cJass::byteruns::IdentifierRunEnd;
using cJass::byteruns::StopRunEnd;

std::size_t WalkedIdentifierEnd(const std::vector<unsigned char>& data, std::size_t from) {
    auto isName = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    while (from < data.size() && isName(data[from])) ++from;
    return from;
}

std::size_t WalkedStopEnd(const std::vector<unsigned char>& data, std::size_t from, const std::string& stops) {
    while (from < data.size() && stops.find(static_cast<char>(data[from])) == std::string::npos) ++from;
    return from;
}

// Buffers of name bytes with one other byte (each of the 256 in turn, the
// name bytes included) at every position, and random ones.
std::vector<std::vector<unsigned char>> Buffers() {
    std::vector<std::vector<unsigned char>> buffers;
    for (int other = 0; other < 256; ++other) {
        for (std::size_t at = 0; at < 40; at += 3) {
            std::vector<unsigned char> data(40, 'a');
            for (std::size_t i = 0; i < data.size(); ++i) data[i] = "aZ0_zA9m"[i % 8];
            data[at] = static_cast<unsigned char>(other);
            buffers.push_back(data);
        }
    }
    std::mt19937 random(7);
    for (int n = 0; n < 200; ++n) {
        std::vector<unsigned char> data(1 + random() % 70);
        for (unsigned char& c : data) c = static_cast<unsigned char>(random() % 4 == 0 ? random() : "ab_9\n*'"[random() % 7]);
        buffers.push_back(data);
    }
    return buffers;
}

TEST(ByteRuns, NameRunsEndWhereAWalkEnds) {
    for (const auto& data : Buffers())
        for (std::size_t from = 0; from <= data.size(); ++from)
            ASSERT_EQ(IdentifierRunEnd(data.data(), from, data.size()), WalkedIdentifierEnd(data, from)) << from;
}

TEST(ByteRuns, StopRunsEndAtTheFirstStopByte) {
    const std::string stopSets[] = {std::string("\n\r\0\0", 4), std::string("\n\r\0*", 4), std::string("\n\r\0'", 4)};
    for (const std::string& stops : stopSets)
        for (const auto& data : Buffers())
            for (std::size_t from = 0; from <= data.size(); ++from)
                ASSERT_EQ(StopRunEnd(data.data(), from, data.size(), stops[0], stops[1], stops[2], stops[3]),
                          WalkedStopEnd(data, from, stops))
                    << from;
}

TEST(ByteRuns, ARunNeverPassesTheEnd) {
    const std::vector<unsigned char> names(33, 'x');
    for (std::size_t size = 0; size <= names.size(); ++size) {
        EXPECT_EQ(IdentifierRunEnd(names.data(), 0, size), size);
        EXPECT_EQ(StopRunEnd(names.data(), 0, size, '\n', '\r', '\0', '*'), size);
    }
}

}  // namespace

// TextSet and FilteredTextSet: the name sets of a file, asked with views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nodes/TextSet.h"

namespace {

TEST(TextSet, HoldsWhatWasInsertedAndNothingElse) {
    cJass::TextSet set{"udg_count", "s", "GetTriggerUnit", ""};
    for (const char* name : {"udg_count", "s", "GetTriggerUnit", ""}) EXPECT_TRUE(set.contains(name)) << name;
    // Near misses: a prefix, an extension, other case, the same bytes shifted.
    for (const char* name : {"udg_coun", "udg_count2", "S", "GetTriggerunit", "ss", "dg_count"})
        EXPECT_FALSE(set.contains(name)) << name;
    EXPECT_FALSE(set.insert("s"));
    EXPECT_TRUE(set.insert("t"));
    EXPECT_TRUE(set.contains("t"));
}

TEST(TextSet, KeepsEveryNameThroughGrowthAndForgetsThemOnClear) {
    cJass::TextSet set;
    std::vector<std::string> names;
    // Lengths around the hash's word boundaries (3, 4, 7, 8, 9, 16, 17).
    for (int i = 0; i < 5000; ++i) names.push_back("n" + std::string(static_cast<std::size_t>(i % 17), 'x') + std::to_string(i));
    for (const std::string& name : names) EXPECT_TRUE(set.insert(name)) << name;
    for (const std::string& name : names) EXPECT_TRUE(set.contains(name)) << name;
    for (int i = 0; i < 5000; ++i) EXPECT_FALSE(set.contains("m" + std::to_string(i)));
    set.clear();
    for (const std::string& name : names) EXPECT_FALSE(set.contains(name)) << name;
}

TEST(FilteredTextSet, AnswersLikeTheSetBehindItsFilter) {
    cJass::FilteredTextSet set;
    set.insert("string");
    set.insert("s");
    EXPECT_TRUE(set.contains("string"));
    EXPECT_TRUE(set.contains("s"));
    // Same first byte and length as a member, and neither.
    EXPECT_FALSE(set.contains("strinG"));
    EXPECT_FALSE(set.contains("t"));
    EXPECT_FALSE(set.contains(""));
    set.clear();
    EXPECT_FALSE(set.contains("string"));
}

}  // namespace

// LuaSafeName: the one rule that keeps a script name from being read by Lua
// as one of its reserved words.
#include <gtest/gtest.h>

#include <string>

#include "nodes/LuaKeywords.h"

namespace {

TEST(LuaSafeName, ReservedWordsGetAnUnderscore) {
    const char* const reserved[] = {"break", "do", "end", "for", "goto", "in", "nil", "repeat", "until", "while"};
    for (const char* word : reserved) EXPECT_EQ(cJass::LuaSafeName(word), std::string(word) + "_") << word;
}

TEST(LuaSafeName, OtherNamesStayAsTheyAre) {
    // Near misses: other case, a prefix or an extension of a reserved word,
    // the suffixed form itself, words no script name can be, the empty name.
    const char* const names[] = {"Do",  "END", "d",     "en",  "ends",  "done", "inn", "i", "do_", "end_",
                                 "x",   "",    "while1", "_do", "until_", "and", "count", "whilenot"};
    for (const char* name : names) EXPECT_EQ(cJass::LuaSafeName(name), name) << name;
}

TEST(LuaSafeName, AnOrdinaryNameIsReturnedWithoutACopy) {
    const std::string name = "counter";
    EXPECT_EQ(cJass::LuaSafeName(name).data(), name.data());
}

}  // namespace

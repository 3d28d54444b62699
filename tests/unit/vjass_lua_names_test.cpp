// The Lua text of the names the struct pass makes up, and the table that
// keeps them for the parser.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vjass/LuaNames.h"
#include "vjass/StructExpressions.h"

namespace {

// prefix and number as one text (appended: GCC 12 at -O3 warns of an
// overlap in "S" + std::to_string(k)).
std::string Numbered(const char* prefix, int number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

TEST(LuaNames, AMemberIsWrittenInItsStructsTable) {
    struct Case {
        const char* structName;
        const char* member;
        const char* made;
        const char* lua;
    };
    const Case cases[] = {
        {"Point", "x", "Point__x", "Point.x"},
        {"S", "end", "S__end", "S.end_"},        // a word Lua reserves
        {"S", "__allocate", "S____allocate", "S.__allocate"},
        {"A___b", "c", "A___b__c", "A___b.c"},    // a private struct's name
        {"Q", "repeat", "Q__repeat", "Q.repeat_"},
        {"Q", "endx", "Q__endx", "Q.endx"},
    };
    vjass::LuaNames table;
    vjass::Namer names(table);
    for (const Case& c : cases) EXPECT_EQ(names.Member(c.structName, c.member), c.made);
    for (const Case& c : cases) EXPECT_EQ(table.LuaOf(c.made), c.lua) << c.made;
    EXPECT_EQ(table.LuaOf("Point_x"), "");
    EXPECT_EQ(table.LuaOf("Point__"), "");
}

TEST(LuaNames, ANameMadeAgainKeepsItsFirstLuaText) {
    // "A" with "_b__c" and "A___b" with "c" make the same JASS name.
    vjass::LuaNames table;
    vjass::Namer names(table);
    EXPECT_EQ(names.Member("A", "_b__c"), "A___b__c");
    EXPECT_EQ(names.Member("A___b", "c"), "A___b__c");
    EXPECT_EQ(names.Member("A", "_b__c"), "A___b__c");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.LuaOf("A___b__c"), "A._b__c");
}

TEST(LuaNames, EachNameIsHandedOnOnceInTheOrderMade) {
    vjass::LuaNames table;
    vjass::Namer names(table);
    std::vector<std::pair<std::string, std::string>> expected;
    for (int k = 0; k < 5000; ++k) {
        const std::string structName = Numbered("S", k % 97);
        const std::string member = k % 11 == 0 ? std::string("end") : Numbered("m", k);
        const std::string made = names.Member(structName, member);
        names.Member(structName, member);  // asked again: no new name
        std::string lua = structName;
        lua.append(1, '.').append(member);
        if (member == "end") lua += '_';
        expected.emplace_back(made, lua);
    }
    // "S<n>__end" is made once per struct.
    std::vector<std::pair<std::string, std::string>> unique;
    for (const auto& entry : expected) {
        bool seen = false;
        for (const auto& u : unique) seen = seen || u.first == entry.first;
        if (!seen) unique.push_back(entry);
    }
    std::vector<std::pair<std::string, std::string>> handed;
    table.ForEach([&handed](std::string made, std::string lua) { handed.emplace_back(std::move(made), std::move(lua)); });
    EXPECT_EQ(handed, unique);
    EXPECT_EQ(table.size(), unique.size());
}

}  // namespace

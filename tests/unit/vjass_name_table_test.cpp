// The struct pass's table of names outside any struct: what a name is after
// the declarations a script (or a run of scripts) makes of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vjass/NameTable.h"
#include "vjass/StructModel.h"

namespace {

// prefix and number as one text (appended: GCC 12 at -O3 warns of an
// overlap in Numbered("name", k)).
std::string Numbered(const char* prefix, int number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

using vjass::NameFacts;
using vjass::NameTable;

TEST(NameTable, AnUnknownNameIsNothing) {
    NameTable table;
    const NameFacts empty = table.Find("x");
    EXPECT_FALSE(empty.isGlobal || empty.isFunction || empty.functionInterface || empty.structInfo);
    table.SetGlobal("x", "integer", false);
    const NameFacts other = table.Find("y");
    EXPECT_FALSE(other.isGlobal || other.isFunction || other.functionInterface || other.structInfo);
}

TEST(NameTable, DeclaringAgainKeepsTheLaterTypeAndAnArrayStaysOne) {
    struct Case {
        std::vector<std::pair<const char*, bool>> declarations;  // type, array
        const char* type;
        bool array;
    };
    const Case cases[] = {
        {{{"integer", false}}, "integer", false},
        {{{"unit", true}}, "unit", true},
        {{{"integer", false}, {"real", false}}, "real", false},
        {{{"integer", true}, {"real", false}}, "real", true},
        {{{"integer", false}, {"P", true}, {"string", false}}, "string", true},
    };
    for (const Case& c : cases) {
        NameTable table;
        for (const auto& [type, array] : c.declarations) table.SetGlobal("g", type, array);
        const NameFacts facts = table.Find("g");
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(facts.isGlobal);
        EXPECT_EQ(facts.globalType, c.type);
        EXPECT_EQ(facts.globalArray, c.array);
        EXPECT_FALSE(facts.isFunction);
    }
}

TEST(NameTable, ANameMayBeSeveralThings) {
    NameTable table;
    vjass::StructInfo point;
    point.name = "Point";
    table.SetReturns("Point", "integer");
    table.SetStruct("Point", &point);
    table.SetGlobal("Point", "real", true);
    table.SetReturns("Point", "nothing");
    table.SetFunctionInterface("Point");
    const NameFacts facts = table.Find("Point");
    EXPECT_EQ(facts.structInfo, &point);
    EXPECT_TRUE(facts.functionInterface);
    EXPECT_TRUE(facts.isGlobal);
    EXPECT_EQ(facts.globalType, "real");
    EXPECT_TRUE(facts.globalArray);
    EXPECT_TRUE(facts.isFunction);
    EXPECT_EQ(facts.returns, "nothing");
}

TEST(NameTable, ThousandsOfNamesAreEachFound) {
    // Enough names for the table to grow many times, their types taking
    // turns so that a type is kept again and again.
    const char* const types[] = {"integer", "real", "unit", "string", "boolean", "code"};
    NameTable table;
    for (int k = 0; k < 20000; ++k) {
        const std::string name = Numbered("name", k);
        if (k % 3 == 0) table.SetReturns(name, types[k % 6]);
        else table.SetGlobal(name, types[k % 6], k % 7 == 0);
    }
    EXPECT_EQ(table.size(), 20000u);
    for (int k = 0; k < 20000; ++k) {
        const NameFacts facts = table.Find(Numbered("name", k));
        ASSERT_EQ(facts.isFunction, k % 3 == 0) << k;
        ASSERT_EQ(facts.isGlobal, k % 3 != 0) << k;
        ASSERT_EQ(k % 3 == 0 ? facts.returns : facts.globalType, types[k % 6]) << k;
        if (facts.isGlobal) {
            ASSERT_EQ(facts.globalArray, k % 7 == 0) << k;
        }
    }
    EXPECT_FALSE(table.Find("name20000").isGlobal);
    EXPECT_FALSE(table.Find("name").isFunction);
}

TEST(NameTable, TypeNameLengthsAreThoseOfStructsAndFunctionInterfaces) {
    NameTable table;
    vjass::StructInfo s;
    table.SetStruct("Abc", &s);
    table.SetFunctionInterface("Callback");
    table.SetGlobal("longname", "integer", false);
    table.SetReturns("f", "real");
    EXPECT_TRUE(table.MayNameType("Xyz"));
    EXPECT_TRUE(table.MayNameType("Callback"));
    EXPECT_FALSE(table.MayNameType("f"));
    EXPECT_FALSE(table.MayNameType("integer"));
    EXPECT_TRUE(table.MayNameType("12345678"));
}

TEST(NameTable, MergeAddsOnlyWhatThisTableLacks) {
    NameTable mine, theirs;
    vjass::StructInfo s;
    mine.SetGlobal("both", "integer", false);
    mine.SetReturns("f", "real");
    theirs.SetGlobal("both", "real", true);
    theirs.SetGlobal("only", "unit", true);
    theirs.SetReturns("f", "string");
    theirs.SetReturns("g", "boolean");
    theirs.SetFunctionInterface("Fi");
    theirs.SetStruct("S", &s);
    mine.Merge(theirs);

    const NameFacts both = mine.Find("both");
    EXPECT_EQ(both.globalType, "integer");
    EXPECT_TRUE(both.globalArray);  // an array in any file of the run
    const NameFacts only = mine.Find("only");
    EXPECT_EQ(only.globalType, "unit");
    EXPECT_TRUE(only.globalArray);
    EXPECT_EQ(mine.Find("f").returns, "real");
    EXPECT_EQ(mine.Find("g").returns, "boolean");
    EXPECT_TRUE(mine.Find("Fi").functionInterface);
    EXPECT_TRUE(mine.MayNameType("Fi"));
    // The structs are the model's to add, with pointers of its own.
    EXPECT_EQ(mine.Find("S").structInfo, nullptr);
}

TEST(NameTable, AModelsMergePointsAtItsOwnStructs) {
    vjass::StructModel mine, theirs;
    vjass::ScanStructs(vjass::Tokenize("struct A\nendstruct\nglobals\n A a\nendglobals\n"), mine);
    vjass::ScanStructs(vjass::Tokenize("struct B extends A\nendstruct\nfunction F takes nothing returns B\n"
                                       "endfunction\n"),
                       theirs);
    mine.Merge(theirs);
    const NameFacts b = mine.names.Find("B");
    ASSERT_NE(b.structInfo, nullptr);
    EXPECT_EQ(b.structInfo, mine.Struct("B"));
    EXPECT_NE(b.structInfo, theirs.Struct("B"));
    EXPECT_EQ(mine.names.Find("A").structInfo, mine.Struct("A"));
    EXPECT_EQ(mine.names.Find("a").globalType, "A");
    EXPECT_EQ(mine.names.Find("F").returns, "B");
}

}  // namespace

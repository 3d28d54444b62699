// The name tables that type expressions: locals hide globals and the latest
// local of a name wins, a function's locals are gone when it ends (also after
// the table grew for a large function), and a class's members are found for
// each of its methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nodes/GameApi.h"
#include "nodes/SymbolTable.h"

namespace cJass {
namespace {

TEST(GameApiTest, FindsEveryKindOfEntryAndNothingElse) {
    struct Case {
        const char* name;
        bool found;
        ValueType type;
        bool callable;
    };
    const Case cases[] = {
        {"ABOMINATION", true, ValueType::Integer, false},  // the first entry
        {"zep_next_wave", true, ValueType::Boolean, false},  // the last
        {"GetUnitX", true, ValueType::Real, true},
        {"I2S", true, ValueType::String, true},
        {"bj_PI", true, ValueType::Real, false},
        {"", false, ValueType::Unknown, false},
        {"getunitx", false, ValueType::Unknown, false},
        {"GetUnitX2", false, ValueType::Unknown, false},
        {"GetUnit", false, ValueType::Unknown, false},
        {"CreateUnit", false, ValueType::Unknown, false},  // a handle, not typed here
    };
    for (const Case& c : cases) {
        const GameApiEntry* entry = FindGameApi(c.name);
        ASSERT_EQ(entry != nullptr, c.found) << c.name;
        if (!entry) continue;
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->type, c.type) << c.name;
        EXPECT_EQ(entry->callable, c.callable) << c.name;
    }
}

TEST(GameApiTest, FindsEveryEntryOfTheTable) {
    constexpr GameApiEntry kAll[] = {
#include "nodes/GameApiTable.inc"
    };
    for (const GameApiEntry& expected : kAll) {
        const GameApiEntry* entry = FindGameApi(expected.name);
        ASSERT_NE(entry, nullptr) << expected.name;
        EXPECT_EQ(entry->name, expected.name);
        EXPECT_EQ(entry->type, expected.type) << expected.name;
        EXPECT_EQ(entry->callable, expected.callable) << expected.name;
    }
}

TEST(NameTypesTest, AddKeepsTheFirstTypeSetTakesTheLast) {
    NameTypes table;
    table.Add("a", ValueType::Integer);
    table.Add("a", ValueType::Real);
    ASSERT_NE(table.Find("a"), nullptr);
    EXPECT_EQ(*table.Find("a"), ValueType::Integer);
    table.Set("a", ValueType::String);
    EXPECT_EQ(*table.Find("a"), ValueType::String);
    EXPECT_EQ(table.Find("b"), nullptr);
}

TEST(NameTypesTest, ClearForgetsEveryNameAlsoAfterGrowing) {
    NameTypes table;
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) names.push_back("v" + std::to_string(i));
    for (const std::string& name : names) table.Set(name, ValueType::Integer);
    for (const std::string& name : names) ASSERT_NE(table.Find(name), nullptr) << name;
    table.Clear();
    EXPECT_TRUE(table.Empty());
    for (const std::string& name : names) EXPECT_EQ(table.Find(name), nullptr) << name;
    table.Set("v7", ValueType::Real);
    ASSERT_NE(table.Find("v7"), nullptr);
    EXPECT_EQ(*table.Find("v7"), ValueType::Real);
    EXPECT_EQ(table.Find("v8"), nullptr);
}

TEST(SymbolTableTest, LocalsHideGlobalsUntilTheirFunctionEnds) {
    SymbolTable symbols;
    symbols.AddGlobal("g", ValueType::String);
    symbols.EnterFunction(nullptr);
    symbols.AddLocal("g", ValueType::Integer);
    EXPECT_EQ(symbols.Variable("g"), ValueType::Integer);
    symbols.AddLocal("g", ValueType::Real);  // a later local of the same name
    EXPECT_EQ(symbols.Variable("g"), ValueType::Real);
    symbols.LeaveFunction();
    EXPECT_EQ(symbols.Variable("g"), ValueType::String);

    // The table keeps views of the names, which the tree owns.
    const std::vector<std::string> params{"integer", "p", "real", "q"};
    symbols.EnterFunction(nullptr);
    symbols.AddParameters(params);
    EXPECT_EQ(symbols.Variable("p"), ValueType::Integer);
    EXPECT_EQ(symbols.Variable("q"), ValueType::Real);
    symbols.LeaveFunction();
    EXPECT_EQ(symbols.Variable("p"), ValueType::Unknown);
}

// A file's globals and functions outlive the nodes that declared them (a
// file written as it is parsed frees its nodes a batch at a time); the
// lookups of file names that miss are recorded, and a later declaration of
// a missed name is seen, in its own table only.
TEST(SymbolTableTest, FileNamesOutliveTheirTextsAndMissesAreRecorded) {
    SymbolTable symbols;
    ForwardReferences references;
    symbols.RecordMissesIn(&references);
    {
        std::string global = "counter_of_things_long_name", function = "MakeThing";
        symbols.AddGlobal(global, ValueType::Integer);
        symbols.AddFunction(function, ValueType::Real);
        global.assign(global.size(), 'x');
        function.assign(function.size(), 'y');
    }
    EXPECT_EQ(symbols.Variable("counter_of_things_long_name"), ValueType::Integer);
    EXPECT_EQ(symbols.FunctionResult("MakeThing"), ValueType::Real);
    EXPECT_FALSE(references.LaterDeclarationMissed());

    EXPECT_EQ(symbols.Variable("later"), ValueType::Unknown);
    symbols.AddFunction("later", ValueType::Integer);  // another table
    EXPECT_FALSE(references.LaterDeclarationMissed());
    symbols.AddGlobal("later", ValueType::Integer);
    EXPECT_TRUE(references.LaterDeclarationMissed());
}

TEST(ForwardReferencesTest, OnlyADeclarationAfterAMissOfItsTableCounts) {
    struct Step {
        bool miss;  // else a declaration
        const char* name;
        ForwardReferences::Table table;
    };
    using T = ForwardReferences::Table;
    const std::vector<std::pair<std::vector<Step>, bool>> cases = {
        {{{false, "a", T::Global}, {true, "a", T::Global}}, false},
        {{{true, "a", T::Global}, {false, "a", T::Global}}, true},
        {{{true, "a", T::Global}, {false, "a", T::Function}, {false, "a", T::StringGlobal}}, false},
        {{{true, "abcdefghijklmnop", T::StringGlobal}, {false, "abcdefghijklmnoq", T::StringGlobal}}, false},
        {{{true, "", T::Global}, {false, "b", T::Global}}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ForwardReferences references;
        for (const Step& step : cases[i].first) {
            if (step.miss) references.Missed(step.name, step.table);
            else references.Declared(step.name, step.table);
        }
        EXPECT_EQ(references.LaterDeclarationMissed(), cases[i].second) << "case " << i;
    }
    // Many misses, each found again after the table grew.
    ForwardReferences references;
    for (int i = 0; i < 5000; ++i) references.Missed("name" + std::to_string(i), T::Global);
    references.Declared("name5000", T::Global);
    EXPECT_FALSE(references.LaterDeclarationMissed());
    references.Declared("name17", T::Global);
    EXPECT_TRUE(references.LaterDeclarationMissed());
    references.Clear();
    EXPECT_FALSE(references.LaterDeclarationMissed());
}

}  // namespace
}  // namespace cJass

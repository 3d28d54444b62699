// The struct pass writes most statements of plain functions with a short
// writer of its own; whatever that writer takes on must come out as the
// expression writer writes it, and what it cannot vouch for it must leave
// to that one.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "vjass/StructExpressions.h"
#include "vjass/StructLines.h"
#include "vjass/StructModel.h"
#include "vjass/StructStatements.h"

namespace {

const char* const kDeclarations =
    "globals\n"
    "    integer G = 0\n"
    "    real array R\n"
    "    P GP = 0\n"
    "endglobals\n"
    "function interface Filter takes integer i returns boolean\n"
    "struct P\n"
    "    integer x\n"
    "endstruct\n"
    "function Plain takes integer a returns integer\n"
    "    return a\n"
    "endfunction\n"
    "function MakeP takes nothing returns P\n"
    "    return 0\n"
    "endfunction\n";

struct Case {
    const char* statement;
    bool plain;  // whether the short writer takes it on
};

// Both writers over the same statement, each with a scope of its own.
class PlainStatements : public ::testing::Test {
protected:
    void SetUp() override {
        tokens_ = vjass::Tokenize(kDeclarations);
        vjass::ScanStructs(tokens_, model_);
        index_ = vjass::IndexNames(model_);
    }

    vjass::ExpressionScope Scope(vjass::Namer& names, vjass::HelperNeeds& needs, bool indexed) const {
        vjass::ExpressionScope scope{model_, names, needs, nullptr, true, {}, {}, indexed ? &index_ : nullptr};
        scope.locals["i"] = "integer";
        scope.locals["s"] = "string";
        scope.locals["p"] = "P";
        scope.locals["t"] = "thistype";
        scope.localArrays.insert("arr");
        scope.locals["arr"] = "integer";
        return scope;
    }

    void Check(const Case& c, bool indexed) {
        SCOPED_TRACE(c.statement);
        const std::vector<vjass::Token> tokens = vjass::Tokenize(c.statement);
        const vjass::StatementLines lines = vjass::SplitStatementLines(tokens);
        ASSERT_EQ(lines.lines.size(), 1u);
        const vjass::Words& words = lines.lines[0].words;

        vjass::LuaNames luaNames;
        vjass::Namer names(luaNames);
        vjass::HelperNeeds needs;
        vjass::ExpressionScope slow = Scope(names, needs, indexed);
        vjass::ExpressionScope fast = Scope(names, needs, indexed);

        std::string expected;
        std::string thrown;
        try {
            expected = vjass::RewriteStatement(slow, words, 0);
        } catch (const std::exception& e) {
            thrown = e.what();
        }
        std::string written;
        vjass::PlainJoined joined = vjass::PlainJoined::Unknown;
        const bool taken = vjass::RewritePlainStatement(fast, words, written, &joined);
        EXPECT_EQ(taken, c.plain);
        if (!taken) {
            // A declined statement leaves the scope as it was.
            EXPECT_EQ(fast.locals, Scope(names, needs, indexed).locals);
            return;
        }
        EXPECT_EQ(thrown, "");
        EXPECT_EQ(written, expected);
        // Whether the text is the words joined by single blanks, when told.
        std::string join;
        for (const vjass::Token* word : words) join += (join.empty() ? "" : " ") + std::string(word->text);
        // (A local's type may be written otherwise: the caller compares.)
        if (!words[0]->IsWord("local")) {
            EXPECT_NE(joined, vjass::PlainJoined::Unknown);
            EXPECT_EQ(joined == vjass::PlainJoined::Yes, written == join);
        }
        EXPECT_EQ(fast.locals, slow.locals);
        EXPECT_EQ(fast.localArrays, slow.localArrays);
    }

    std::vector<vjass::Token> tokens_;
    vjass::StructModel model_;
    vjass::NameIndex index_;
};

const Case kCases[] = {
    // Taken on: names of no struct, spacing as the expression writer's.
    {"set i = i + 1", true},
    {"set i = not - i", true},
    {"call F (1 , - 2)", true},
    {"return \"a b\" + s", true},
    {"set  i=i*(2-G)/3", true},
    {"call DisplayText(GetLocalPlayer(),0, 0, s + I2S(i))", true},
    {"call Plain( Plain(i) )", true},
    {"call F()", true},
    {"return -i + not true", true},
    {"return", true},
    {"exitwhen i >= 14 or G==0 and not(i == 3)", true},
    {"if i > 3 and s != \"x\" then", true},
    {"elseif i != 0 or i < 2 then", true},
    {"set R[i] = R[i + 1] * 1.5", true},
    {"set arr[i] = $5DF + 'hfoo'", true},
    {"local integer k = i", true},
    {"local real array speeds", true},
    {"local P q = 0", true},
    {"local Filter f", true},
    {"set i = i % 2", true},
    {"set i = true (1)", true},
    {"call i (2)", true},
    // Left to the expression writer: structs, typed values, members, code.
    {"set i = P(3)", false},
    {"set i = p + 1", false},
    {"set i = t", false},
    {"set i = GP", false},
    {"set i = MakeP()", false},
    {"set i = p.x", false},
    {"call Filter.evaluate(1)", false},
    {"set i = integer(p)", false},
    {"call ForGroup(g, function Plain)", false},
    {"set i = this", false},
    {"local P q = P.create()", false},
    // ... and what that one refuses, with its error.
    {"set i", false},
    {"set i = (1", false},
    {"call F(1,", false},
    {"local integer", false},
    {"set i = )", false},
};

TEST_F(PlainStatements, AgreeWithTheExpressionWriterByIndex) {
    for (const Case& c : kCases) Check(c, true);
}

TEST_F(PlainStatements, AgreeWithTheExpressionWriterByModel) {
    for (const Case& c : kCases) Check(c, false);
}

// A global's initial value: the expression alone, appended to what is
// there, the position left after it.
TEST_F(PlainStatements, ExpressionsAgreeWithTheExpressionWriter) {
    const Case cases[] = {
        {"G * (2 + 'A') = x", true}, {"Plain(G) , 1", true}, {"-R[1]", true},
        {"GP", false},               {"P.create()", false},   {"(1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const std::vector<vjass::Token> tokens = vjass::Tokenize(c.statement);
        const vjass::StatementLines lines = vjass::SplitStatementLines(tokens);
        const vjass::Words& words = lines.lines[0].words;
        vjass::LuaNames luaNames;
        vjass::Namer names(luaNames);
        vjass::HelperNeeds needs;
        vjass::ExpressionScope scope{model_, names, needs, nullptr, true, {}, {}, &index_};
        std::string written = "v = ";
        std::size_t at = 0;
        const bool taken = vjass::WritePlainExpression(scope, words, at, written);
        EXPECT_EQ(taken, c.plain);
        if (!taken) {
            EXPECT_EQ(written, "v = ");
            EXPECT_EQ(at, 0u);
            continue;
        }
        std::size_t expectedAt = 0;
        vjass::ExpressionWriter writer(scope, words, expectedAt, 0);
        EXPECT_EQ(written, "v = " + writer.Expression().text);
        EXPECT_EQ(at, expectedAt);
    }
}

TEST_F(PlainStatements, ArePlainOnlyOutsideAStruct) {
    vjass::LuaNames luaNames;
    vjass::Namer names(luaNames);
    vjass::HelperNeeds needs;
    vjass::ExpressionScope scope{model_, names, needs, model_.Struct("P"), false, {}, {}, &index_};
    const std::vector<vjass::Token> tokens = vjass::Tokenize("set i = 1");
    const vjass::StatementLines lines = vjass::SplitStatementLines(tokens);
    std::string written;
    EXPECT_FALSE(vjass::RewritePlainStatement(scope, lines.lines[0].words, written));
}

}  // namespace

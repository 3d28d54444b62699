// The struct pass's plain JASS: each rule, one line of vJass in a method or
// function and the statement it must become.
#include <gtest/gtest.h>

#include <string>

#include "vjass/Stage.h"

namespace {

const char* const kStructs =
    "struct P\n"
    "    integer x = 1\n"
    "    integer array a[4]\n"
    "    thistype next\n"
    "    static integer count = 0\n"
    "    method len takes integer k returns integer\n"
    "        return 0\n"
    "    endmethod\n"
    "    static method make takes nothing returns thistype\n"
    "        return thistype.allocate()\n"
    "    endmethod\n"
    "    method operator y takes nothing returns integer\n"
    "        return 0\n"
    "    endmethod\n"
    "    method operator y= takes integer v returns nothing\n"
    "    endmethod\n"
    "    method body takes integer x returns nothing\n"
    "        %s\n"
    "    endmethod\n"
    "endstruct\n"
    "function F takes P p returns nothing\n"
    "    %s\n"
    "endfunction\n"
    "struct Q\n"
    "    static method operator [] takes integer i returns integer\n"
    "        return i\n"
    "    endmethod\n"
    "    static method operator []= takes integer i, integer v returns nothing\n"
    "    endmethod\n"
    "    static method operator list takes nothing returns integer\n"
    "        return 0\n"
    "    endmethod\n"
    "    static method operator list= takes integer v returns nothing\n"
    "    endmethod\n"
    "    method operator== takes thistype o returns boolean\n"
    "        return false\n"
    "    endmethod\n"
    "endstruct\n";

std::string Lowered(const std::string& inMethod, const std::string& inFunction) {
    std::string text = kStructs;
    text.replace(text.find("%s"), 2, inMethod);
    text.replace(text.find("%s"), 2, inFunction);
    vjass::StageRun run;
    run.Learn(text);
    return vjass::Lower(text, run).source.text;
}

TEST(VJassStructs, StatementsBecomePlainJass) {
    struct Case {
        const char* inMethod;
        const char* inFunction;
        const char* expected;
    };
    const Case cases[] = {
        // implicit this; a parameter hides the member of its name
        {"set .x = x + next.x", "", "set P__x[this] = x + P__x[P__next[this]]"},
        {"call len(count)", "", "call P__len(this, P__count)"},
        {"", "call p.len(P.count)", "call P__len(p, P__count)"},
        {"", "set P(3).next = p.next.next", "set P__next[3] = P__next[P__next[p]]"},
        {"", "local P q = P.make()", "local integer q = P__make()"},
        {"", "set p.a[2] = p.a.size", "set P__a[p * 4 + 2] = 4"},
        {"", "set p.y = p.y + 1", "call P____set_y(p, P__y(p) + 1)"},
        {"", "call p.destroy()", "call P__destroy(p)"},
        {"", "set P.count = integer(p) + P.typeid", "set P__count = p + 1"},
        {"set thistype(0).next = this", "", "set P__next[0] = this"},
        // a static operator is a call without an instance; a bare operator name in a method goes through it
        {"", "set Q.list = Q.list + 1", "call Q____set_list(Q__list() + 1)"},
        {"set y = y + 1", "", "call P____set_y(this, P__y(this) + 1)"},
        // a static "[]=" is a call of its own, not an assignment to the "[]"
        {"", "set Q[p] = Q[p] + 1", "call Q____sset(p, Q____sget(p) + 1)"},
    };
    for (const Case& c : cases) {
        if (std::string(c.expected).empty()) continue;
        const std::string text = Lowered(c.inMethod, c.inFunction);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.inMethod << c.inFunction << "\n" << text;
    }
}

TEST(VJassStructs, LinesKeepTheirOriginAndBadTextIsRefusedWithItsLine) {
    EXPECT_EQ(Lowered("", "").find("struct"), std::string::npos);
    struct Bad {
        const char* inFunction;
        std::uint32_t line;  // 0-based line of the function's statement
    };
    const Bad bad[] = {{"call p.len(", 21}, {"set p. = 1", 21}, {"set p.x 3", 21}};
    for (const Bad& b : bad) {
        std::string script = kStructs;
        script.replace(script.find("%s"), 2, "");
        script.replace(script.find("%s"), 2, b.inFunction);
        vjass::StageRun run;
        run.Learn(script);
        try {
            vjass::Lower(script, run);
            ADD_FAILURE() << b.inFunction << " was not refused";
        } catch (const vjass::StageError& e) {
            EXPECT_EQ(e.Line(), b.line) << b.inFunction << ": " << e.what();
        }
    }
}

TEST(VJassStructs, LinesCopiedUncutKeepTheirOrigins) {
    // Lines the pass copies as they are (outside any declaration, and
    // statements it leaves alone), some holding line ends in strings and
    // block comments: each marked line is found where it came from.
    const std::string text =
        "struct P\n    integer x\nendstruct\n"
        "/* a comment\r\nover lines */ int MARK0\n"
        "int f() { return \"two\rlines\" } // MARK1\n"
        "function F takes P p returns nothing\n"
        "    loop /* MARK2\n */\n"
        "        exitwhen p.x > 1\n"
        "    endloop // MARK3 \"\n"
        "    call BJDebugMsg(\"MARK4\")\n"
        "endfunction\r"
        "{ MARK5 }\n";
    vjass::StageRun run;
    run.Learn(text);
    const vjass::StageOutput out = vjass::Lower(text, run);
    // The 0-based line of the first line end before `at` in t, counted as
    // the stage counts them.
    auto lineOf = [](const std::string& t, std::size_t at) {
        std::uint32_t line = 0;
        for (std::size_t i = 0; i < at; ++i)
            if (t[i] == '\n' || (t[i] == '\r' && (i + 1 >= t.size() || t[i + 1] != '\n'))) ++line;
        return line;
    };
    for (int mark = 0; mark <= 5; ++mark) {
        const std::string name = "MARK" + std::to_string(mark);
        const std::size_t in = text.find(name);
        const std::size_t lowered = out.source.text.find(name);
        ASSERT_NE(lowered, std::string::npos) << name;
        EXPECT_EQ(out.source.OriginOf(lineOf(out.source.text, lowered)), lineOf(text, in)) << name;
    }
    EXPECT_NE(out.source.text.find("P__x[p] > 1"), std::string::npos) << out.source.text;
}

TEST(VJassStructs, AnOperatorOfSymbolsIsAFunctionWithAName) {
    // "operator==" must not read as the setter of a member named "="
    const std::string text = Lowered("", "");
    EXPECT_NE(text.find("function Q____op_eq takes integer this, integer o returns boolean"), std::string::npos) << text;
    EXPECT_EQ(text.find("__set_="), std::string::npos) << text;
}

TEST(VJassStructs, WriterLearnsLuaNamesAndClassTables) {
    vjass::StageRun run;
    const std::string text = "struct S\n    integer end\nendstruct\n";
    run.Learn(text);
    const vjass::StageOutput out = vjass::Lower(text, run);
    EXPECT_EQ(out.luaNames.LuaOf("S__end"), "S.end_");
    EXPECT_EQ(out.luaNames.LuaOf("S__allocate"), "S.allocate");
    EXPECT_EQ(out.classTables, (std::vector<std::string>{"S"}));
}

}  // namespace

namespace {

// A static method that declares its own "this" reads bare members and ".x"
// on it, as vJass does (list walks written "set this = next").
TEST(VJassStructs, AStaticMethodWithALocalThisReadsMembersOnIt) {
    const std::string script =
        "struct L\n"
        "    thistype next\n"
        "    static thistype head = 0\n"
        "    static method walk takes nothing returns integer\n"
        "        local thistype this = head\n"
        "        local integer n = 0\n"
        "        loop\n"
        "            exitwhen this == 0\n"
        "            set n = n + 1\n"
        "            set this = next\n"
        "            set .next = .next\n"
        "        endloop\n"
        "        return n\n"
        "    endmethod\n"
        "endstruct\n";
    vjass::StageRun run;
    run.Learn(script);
    const std::string text = vjass::Lower(script, run).source.text;
    EXPECT_NE(text.find("set this = L__next[this]"), std::string::npos) << text;
    EXPECT_NE(text.find("set L__next[this] = L__next[this]"), std::string::npos) << text;
    EXPECT_NE(text.find("local integer this = L__head"), std::string::npos) << text;
}

}  // namespace

// A file written a declaration at a time while it is parsed: the same Lua as
// the whole tree, a translation again as a whole when a lookup missed a
// name declared further down, and nothing kept of a file that failed.
#include <string>
#include <vector>

#include "parser_fixture.h"

namespace parser_test {
namespace {

class Streaming : public ParserTest {
protected:
    // The Lua of the text written as it is parsed; batchBytes 0 writes and
    // frees the finished nodes before every top-level node.
    std::string Streamed(const std::string& text, std::size_t batchBytes = 0, bool translateAgain = true) {
        parser->SetStreamingOptions({batchBytes, translateAgain});
        parser->StreamTopLevel(true);
        parser->ParseContent(text, "test.j", nullptr);
        parser->StreamTopLevel(false);
        lua.clear();
        parser->Root().ToLua();
        return lua;
    }
};

struct Case {
    const char* name;
    const char* script;
};

// Inputs that declare before use, each touching something the writers read
// beyond one node: helpers and a first comment after code, string globals
// and functions, defines, class tables, comments between declarations.
const std::vector<Case> kDeclaredBeforeUse = {
    {"division helper after a first comment",
     "// first\nfunction f takes integer a returns integer\n    return a / 3\nendfunction\n"},
    {"remainder and wrap helpers",
     "function f takes integer a returns integer\n    return ModuloInteger(a, 3) + a * 65536 * 65536\nendfunction\n"},
    {"string globals and functions",
     "globals\n    string s = \"a\"\n    integer n = 2\nendglobals\nfunction g takes nothing returns string\n"
     "    return s\nendfunction\nfunction f takes nothing returns nothing\n    call BJDebugMsg(s + g() + I2S(n))\n"
     "endfunction\n"},
    {"define before use", "define N = 4\nint f(int a) {\n    return a / N\n}\n"},
    {"string define before use",
     "define S = \"x\"\nfunction f takes nothing returns nothing\n    call BJDebugMsg(S + S)\nendfunction\n"},
    {"natives, comments and blank lines",
     "native Foo takes integer a returns integer\n\n// between\nfunction f takes nothing returns integer // after\n"
     "    return Foo(7) / 2 /* x */\nendfunction\n\n\n"},
    {"a struct", "struct P\n    integer x\n    static integer count = 0\n    method m takes nothing returns integer\n"
                 "        return x / count\n    endmethod\nendstruct\n"},
    {"locals with values", "function f takes nothing returns real\n    local integer i = 3\n    local real r = i / 2\n"
                           "    return r\nendfunction\n"},
};

TEST_F(Streaming, WritesWhatTheWholeTreeWritesWithoutTranslatingAgain) {
    for (const Case& c : kDeclaredBeforeUse) {
        const std::string whole = Translate(c.script);
        for (std::size_t batch : {std::size_t{0}, std::size_t{1} << 20}) {
            EXPECT_EQ(Streamed(c.script, batch), whole) << c.name << ", batch " << batch;
            EXPECT_FALSE(parser->TranslatedWholeAgain()) << c.name;
        }
    }
}

// Each uses a name that a later declaration gives a type or makes a string:
// seen, it changes the Lua of the use.
const std::vector<Case> kForwardReferences = {
    {"global declared later",
     "function f takes integer a returns integer\n    return G / a\nendfunction\nglobals\n    integer G = 5\n"
     "endglobals\n"},
    {"function declared later",
     "function f takes integer a returns integer\n    return H() / a\nendfunction\n"
     "function H takes nothing returns integer\n    return 4\nendfunction\n"},
    {"define declared later", "int f(int a) {\n    return a / N\n}\ndefine N = 4\n"},
    {"string globals declared later",
     "function f takes nothing returns nothing\n    call BJDebugMsg(S + T)\nendfunction\nglobals\n"
     "    integer N = 1\n    string S = \"a\"\n    string T = \"b\"\nendglobals\n"},
    {"string function declared later",
     "function f takes nothing returns nothing\n    call BJDebugMsg(G() + H())\nendfunction\n"
     "function G takes nothing returns string\n    return \"a\"\nendfunction\n"
     "function H takes nothing returns string\n    return \"b\"\nendfunction\n"},
    {"string define declared later",
     "function f takes nothing returns nothing\n    call BJDebugMsg(S + S)\nendfunction\ndefine S = \"x\"\n"},
};

TEST_F(Streaming, ALaterDeclarationAUseMissedMakesTheFileTranslatedWhole) {
    for (const Case& c : kForwardReferences) {
        const std::string whole = Translate(c.script);
        // Kept as streamed, the text misses the later declaration.
        EXPECT_NE(Streamed(c.script, 0, false), whole) << c.name;
        EXPECT_FALSE(parser->TranslatedWholeAgain()) << c.name;
        EXPECT_EQ(Streamed(c.script), whole) << c.name;
        EXPECT_TRUE(parser->TranslatedWholeAgain()) << c.name;
        // In one batch the declaration is known before the use is typed.
        EXPECT_EQ(Streamed(c.script, std::size_t{1} << 20), whole) << c.name;
        EXPECT_FALSE(parser->TranslatedWholeAgain()) << c.name;
    }
}

TEST_F(Streaming, TheSameNameInAnotherTableIsNoForwardReference) {
    // H misses as a global (a variable named H), then is declared as a
    // function returning integer: no lookup of a function H missed.
    const std::string script =
        "function f takes integer a returns integer\n    return a / 2\nendfunction\n"
        "function H takes nothing returns integer\n    return 4\nendfunction\n";
    EXPECT_EQ(Streamed(script), Translate(script));
    EXPECT_FALSE(parser->TranslatedWholeAgain());
}

TEST_F(Streaming, AFailedFileRaisesTheSameErrorAndKeepsNoText) {
    const std::string script =
        "function f takes nothing returns nothing\nendfunction\nfunction g takes nothing returns nothing\n"
        "endfunction\nfunction f takes nothing returns nothing\nendfunction\n";
    const std::string wholeError = ParseError(script);
    ASSERT_NE(wholeError, "");
    parser->SetStreamingOptions({0, true});
    parser->StreamTopLevel(true);
    EXPECT_EQ(ParseError(script), wholeError);
    EXPECT_FALSE(parser->Capturing());
    EXPECT_EQ(parser->CapturedSize(), 0u);
    // The next file starts clean, streamed or whole.
    const std::string next = "function h takes integer a returns integer\n    return a / 2\nendfunction\n";
    parser->StreamTopLevel(false);
    const std::string whole = Translate(next);
    EXPECT_EQ(Streamed(next), whole);
}

TEST_F(Streaming, WritingTheStreamedFileTwiceGivesTheSameText) {
    const std::string script = kDeclaredBeforeUse[2].script;
    const std::string first = Streamed(script);
    lua.clear();
    parser->Root().ToLua();
    EXPECT_EQ(lua, first);
}

}  // namespace
}  // namespace parser_test

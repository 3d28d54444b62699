// A large plain file parsed in pieces on threads: the same Lua, log entries
// and errors as the parse in one go, whether the pieces agree or the file
// is parsed again in one go because something one piece did would have
// changed the parse of a later one.
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "parser/PieceCuts.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Functions that each use what the file declared before them, about
// 150 bytes each.
std::string Functions(int from, int count) {
    std::string text;
    for (int i = from; i < from + count; ++i) {
        const std::string n = std::to_string(i);
        text += "function F" + n + " takes integer a returns integer\n    local integer b = a * " + n +
                "\n    if b > 10 then\n        set b = b / 2\n    endif\n    call BJDebugMsg(s + I2S(b))\n"
                "    return b + " + n + "\nendfunction\n";
    }
    return text;
}

// A map of about 600 KB: its globals, then functions, with what the case
// puts at each fifth of the functions.
std::string Map(const std::string& top, const std::vector<std::string>& between) {
    std::string text = top + "globals\n    string s = \"x\"\n    integer n = 2\nendglobals\n";
    for (std::size_t part = 0; part < between.size(); ++part)
        text += Functions(static_cast<int>(part) * 800, 800) + between[part];
    return text;
}

const std::string kEmpty;

struct Case {
    const char* name;
    std::string script;
    bool inPieces;  // whether the pieces are expected to agree
};

std::vector<Case> Cases() {
    const std::string stringFunction = "function Name takes nothing returns string\n    return \"n\"\nendfunction\n";
    const std::string usesName = "function UsesName takes nothing returns nothing\n    call BJDebugMsg(Name() + s)\n"
                                 "endfunction\n";
    return {
        {"a plain map", Map("", {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}), true},
        {"a string function used pieces later", Map("", {stringFunction, kEmpty, kEmpty, usesName, kEmpty}), true},
        // Not at the start of its line, so not guessed before the parse.
        {"a string function found by the parse only",
         Map("", {"  " + stringFunction, kEmpty, kEmpty, usesName, kEmpty}), false},
        {"a block comment over endfunction lines",
         Map("", {"/*\n" + Functions(9000, 500), "*/\n", kEmpty, kEmpty, kEmpty}), false},
        {"a string over endfunction lines",
         Map("", {"function Q takes nothing returns string\n    return \"\n" + Functions(9000, 500),
                  "\"\nendfunction\n", kEmpty, kEmpty, kEmpty}),
         false},
        {"a type declared by a later piece",
         Map("", {kEmpty, "type thing extends handle\n", kEmpty,
                  "function T takes thing t returns nothing\nendfunction\n", kEmpty}),
         false},
        // Typed as in the whole tree: an integer function's "/" divides
        // as JASS does (__jdiv), an unknown one's stays "/".
        {"a function used pieces before it is declared",
         Map("", {"function UsesLater takes nothing returns integer\n    return Later() / 2\nendfunction\n", kEmpty, kEmpty,
                  "function Later takes nothing returns integer\n    return 7\nendfunction\n", kEmpty}),
         true},
        {"a function whose header the lines do not show",
         Map("", {"function UsesLater takes nothing returns integer\n    return Later() / 2\nendfunction\n", kEmpty, kEmpty,
                  "  function Later takes nothing returns integer\n    return 7\nendfunction\n", kEmpty}),
         false},
        {"a string define",
         Map("", {"define {\n    DEF_TEXT = \"d\"\n}\n", kEmpty, "function U takes nothing returns nothing\n"
                  "    call BJDebugMsg(DEF_TEXT + s)\nendfunction\n", kEmpty, kEmpty}),
         false},
    };
}

class Pieces : public ParserTest {
protected:
    Pieces() { _____LOGGER::GlobalLogger().SetMinimumLevel(_____LOGGER::Warning); }

    struct Result {
        std::string lua, error, warnings;
        bool inPieces = false;
    };

    // The script translated as the console does, with pieces allowed or not.
    Result Run(const std::string& script, bool pieces) {
        Result result;
        logText.clear();
        parser->StreamTopLevel(true);
        parser->AllowPieces(pieces);
        try {
            parser->ParseContent(script, "map.j", nullptr);
            lua.clear();
            parser->Root().ToLua();
            result.lua = lua;
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        result.inPieces = parser->ParsedInPieces();
        result.warnings = WarningTexts();
        parser->FreeTree();
        return result;
    }

    // The log without its time stamps.
    std::string WarningTexts() const {
        static const std::regex stamp(R"(\[[0-9]{2}\.[0-9]{2}\.[0-9]{4}\|[0-9]{2}:[0-9]{2}:[0-9]{2})");
        return std::regex_replace(logText, stamp, "[time");
    }
};

TEST_F(Pieces, GiveWhatTheParseInOneGoGives) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor: no pieces";
    for (const Case& c : Cases()) {
        const Result whole = Run(c.script, false);
        const Result pieces = Run(c.script, true);
        EXPECT_FALSE(whole.inPieces) << c.name;
        EXPECT_EQ(pieces.inPieces, c.inPieces) << c.name;
        EXPECT_EQ(pieces.lua, whole.lua) << c.name;
        EXPECT_EQ(pieces.error, whole.error) << c.name;
        EXPECT_EQ(pieces.warnings, whole.warnings) << c.name;
        EXPECT_TRUE(whole.error.empty()) << c.name << ": " << whole.error;
    }
}

// Warnings of several pieces, with their lines, in the order of the file;
// and a function declared twice, in two pieces, raises the clash at the
// second one as the parse in one go does.
TEST_F(Pieces, KeepTheLogAndTheErrorsOfTheParseInOneGo) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one processor: no pieces";
    const std::string warns = "function W takes nothing returns nothing\n    local integer b\n    set b = ]\nendfunction\n";
    const std::string warnTwice = "function V takes nothing returns nothing\n    local integer b\n    set b = ]\nendfunction\n";
    const Result whole = Run(Map("", {warns, kEmpty, warnTwice, kEmpty, kEmpty}), false);
    const Result pieces = Run(Map("", {warns, kEmpty, warnTwice, kEmpty, kEmpty}), true);
    ASSERT_NE(whole.warnings.find("but no array has been declared"), std::string::npos) << whole.warnings;
    EXPECT_TRUE(pieces.inPieces);
    EXPECT_EQ(pieces.warnings, whole.warnings);
    EXPECT_EQ(pieces.lua, whole.lua);

    const std::string again = "function F5 takes integer a returns integer\n    return a\nendfunction\n";
    const Result clashWhole = Run(Map("", {kEmpty, kEmpty, kEmpty, again, kEmpty}), false);
    const Result clashPieces = Run(Map("", {kEmpty, kEmpty, kEmpty, again, kEmpty}), true);
    EXPECT_NE(clashWhole.error.find("Failed to register global identifier"), std::string::npos) << clashWhole.error;
    EXPECT_EQ(clashPieces.error, clashWhole.error);
    EXPECT_EQ(clashPieces.warnings, clashWhole.warnings);
}

TEST(PieceCuts, FallAfterEndFunctionLinesPastTheGlobals) {
    const std::string text = "function A takes nothing returns nothing\nendfunction\nglobals\nendglobals\n"
                             "function B takes nothing returns nothing\nendfunction\r\n"
                             "function C takes nothing returns nothing\n  endfunction\n"
                             "function D takes nothing returns nothing\nendfunction  \r"
                             "function E takes nothing returns nothing\nendfunctionx\nendfunction";
    const std::vector<std::size_t> cuts = cJass::FindPieceCuts(text, 8, 1);
    std::vector<std::string> after;
    for (std::size_t cut : cuts) after.push_back(text.substr(cut, 10));
    // Not after A (before the globals), nor after an indented line, a
    // longer word, or the last line, which has no line end.
    EXPECT_EQ(after, (std::vector<std::string>{"function C", "function E"}));
    EXPECT_TRUE(cJass::FindPieceCuts(text, 8, 1000).empty());
}

TEST(PieceCuts, CountLineEndsAsTheLexerDoes) {
    // A CR LF pair is one line end, also where the pair straddles sixteen
    // bytes read at once; a CR alone is one, and so is the text's last CR.
    const std::string straddles = std::string(15, 'x') + "\r\n" + std::string(14, 'y') + "\r" + std::string(16, 'z') + "\n\r";
    struct LineCase {
        std::string text;
        std::size_t from, to;
        std::uint64_t ends;
    };
    const std::vector<LineCase> cases = {
        {"a\nb\r\nc\rd", 0, 8, 3},
        {straddles, 0, straddles.size(), 4},
        {straddles, 0, 16, 0},   // the CR before its LF: not an end by itself
        {straddles, 16, 32, 2},  // the LF, and the CR alone
        {std::string(40, '\r'), 3, 37, 34},
        // Longer than the counts a byte can hold before they are summed.
        {std::string(10000, '\n'), 0, 10000, 10000},
        {[] { std::string t; for (int i = 0; i < 3000; ++i) t += "ab\r\n\r"; return t; }(), 0, 15000, 6000},
    };
    for (const LineCase& c : cases) EXPECT_EQ(cJass::CountLineEnds(c.text, c.from, c.to), c.ends) << c.text;
}

TEST(PieceCuts, GuessTheFunctionsTheHeaderLinesDeclare) {
    const std::string text = "function A takes nothing returns string\nconstant function B takes integer x returns real\n"
                             "native C takes nothing returns integer\n  function D takes nothing returns string\n"
                             "// function E takes nothing returns string\nfunction F takes string s returns  string // x\r"
                             "constant native G takes nothing returns nothing\nfunction H takes nothing returns";
    using G = cJass::GuessedFunction;
    EXPECT_EQ(cJass::GuessFunctions(text, 0, text.size()),
              (std::vector<G>{{"A", "string"}, {"B", "real"}, {"C", "integer"}, {"F", "string"}, {"G", "nothing"}}));
}

}  // namespace
}  // namespace parser_test

// The lexer's cuts: what the token handler is handed for a piece of script,
// token by token, including the decided readings (operator runs cut into
// known operators, one-byte escapes in strings, lone CR as a line end, the
// line end after a line comment).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "nodes/OperationObject.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

using cJass::CharClass;

struct CutCase {
    std::string script;  // a piece of a function body
    std::string tokens;  // what the handler is handed, "|" between calls
};

class ParserLexer : public ParserTest {
protected:
    // The calls of the handler for the piece, after those of the header
    // line that puts it into a function body.
    std::string Cut(const std::string& piece) {
        std::vector<std::string> calls;
        parser->tokenObserver = [&calls](std::string_view token, CharClass cls) {
            calls.push_back(cls == CharClass::None ? std::string(token) : Delimiter(cls));
        };
        try {
            parser->ParseContent("function f takes nothing returns nothing\n" + piece, "test.j", nullptr);
        } catch (const std::exception&) {
        }
        std::string joined;
        for (std::size_t i = kHeaderCalls; i < calls.size(); ++i) joined += (i > kHeaderCalls ? "|" : "") + calls[i];
        return joined;
    }

    static std::string Delimiter(CharClass cls) {
        switch (cls) {
            case CharClass::LineFeed: return "<LF>";
            case CharClass::Comma: return "<,>";
            case CharClass::OpenBrace: return "<{>";
            case CharClass::CloseBrace: return "<}>";
            case CharClass::OpenParen: return "<(>";
            case CharClass::CloseParen: return "<)>";
            case CharClass::OpenBracket: return "<[>";
            case CharClass::CloseBracket: return "<]>";
            case CharClass::Semicolon: return "<;>";
            default: return "<?>";
        }
    }

    static constexpr std::size_t kHeaderCalls = 7;  // function f takes nothing returns nothing <LF>
};

TEST_F(ParserLexer, CutsEachPieceIntoItsTokens) {
    const std::vector<CutCase> cases = {
        {"set a = b\n", "set|a|=|b|<LF>"},
        {"a.b", "a|.|b"},
        {"1.5f", "1.5|f"},
        {"0xFF $fa 0x", "0xFF|$fa|0x"},
        {"1a a1$ .5 x.1", "1|a|a1|$|.5|x|.1"},
        // A hex literal ends at its last hex digit, "$" only begins one, and
        // "0X" is "0x": tokens glued without blanks end where JASS's do.
        {"if$2==0x00then", "if|$2|==|0x00|then"},
        {"0X1F $FFor 0x1Fthen 0xAnd", "0X1F|$FF|or|0x1F|then|0xA|nd"},
        {"f(x, y)", "f|<(>|x|<,>|y|<)>"},
        {"a[i];{}", "a|<[>|i|<]>|<;>|<{>|<}>"},
        {"a\xE9" "b\x01" "c", "a|b|c"},
        {"a\\b", "a|b"},
        {"''x", "x"},
        {"'hfoo'", "hfoo"},
        {"/* c */x", "/*| c |x"},
        {"/* a\\*/ b */x", "/*| a\\|*/ b |x"},
        {"// note\nx", "//| note|<LF>|x"},
        {"a//b\n", "a|//|b|<LF>"},
        {"i++ --j -> k", "i|++|--|j|->|k"},
    };
    for (const CutCase& c : cases) EXPECT_EQ(Cut(c.script), c.tokens) << "script: " << c.script;
}

TEST_F(ParserLexer, RunsOfOperatorBytesAreCutIntoKnownOperatorsLongestFirst) {
    const std::vector<CutCase> cases = {
        {"a=-1", "a|=|-|1"},
        {"x==-1", "x|==|-|1"},
        {"a*-2+-3", "a|*|-|2|+|-|3"},
        {"b=!c", "b|=|!|c"},
        {"y<=-4", "y|<=|-|4"},
        {"a^=b", "a|^|=|b"},
        {"a%b", "a|%|b"},
        {"a&&&b", "a|&&|&|b"},
        {"x=//c\n", "x|=|//|c|<LF>"},
        {"x=/* c */", "x|=|/*| c "},
    };
    for (const CutCase& c : cases) EXPECT_EQ(Cut(c.script), c.tokens) << "script: " << c.script;
}

TEST_F(ParserLexer, ABackslashInAStringEscapesExactlyOneByte) {
    const std::vector<CutCase> cases = {
        {"\"C:\\\\\" x", "C:\\\\|x"},
        {"\"a\\\"b\" x", "a\\\"b|x"},
        {"\"\\\\\\\"\" x", "\\\\\\\"|x"},
        {"\"\" x", "|x"},
        {"\"a b;(c)\" x", "a b;(c)|x"},
    };
    for (const CutCase& c : cases) EXPECT_EQ(Cut(c.script), c.tokens) << "script: " << c.script;
}

TEST_F(ParserLexer, LineEndsIncludingLoneCarriageReturns) {
    const std::vector<CutCase> cases = {
        {"a\nb", "a|<LF>|b"},
        {"a\r\nb", "a|<LF>|b"},
        {"a\rb", "a|<LF>|b"},
        {"a\r\r\nb", "a|<LF>|<LF>|b"},
        {"a // c\rb", "a|//| c|<LF>|b"},
        {"a // c\r\nb", "a|//| c|<LF>|b"},
    };
    for (const CutCase& c : cases) EXPECT_EQ(Cut(c.script), c.tokens) << "script: " << c.script;
}

// Whatever a file's line ends, its vJass is found and lowered: a script of
// old Mac line ends (a carriage return alone) translates as with line feeds.
TEST_F(ParserLexer, VJassReadsTheSameWithEveryKindOfLineEnd) {
    const std::string script = "globals\n    integer x = 1\nendglobals\nstruct S\n    integer a\nendstruct\n"
                               "function F takes nothing returns nothing\n    local S s = S.create()\nendfunction\n";
    const std::string withFeeds = Translate(script);
    ASSERT_NE(withFeeds.find("function S.allocate()"), std::string::npos) << withFeeds;
    for (const char* lineEnd : {"\r\n", "\r"}) {
        std::string other;
        for (char c : script) other += c == '\n' ? std::string(lineEnd) : std::string(1, c);
        EXPECT_EQ(Translate(other), withFeeds) << (lineEnd[1] ? "CR LF" : "CR");
    }
}

TEST_F(ParserLexer, TheLineEndAfterALineCommentIsALineEnd) {
    const std::vector<CutCase> cases = {
        {"// note\nx", "//| note|<LF>|x"},
        {"//\nx", " |<LF>|x"},
        {"////\nx", "//| |<LF>|x"},
        {"//,x\ny", "//|<,>|x|<LF>|y"},  // the comma right after "//" is lost
    };
    for (const CutCase& c : cases) EXPECT_EQ(Cut(c.script), c.tokens) << "script: " << c.script;
}

// A quote right after the comment opener is comment text; it opens no raw
// code or string that would run on over the next lines.
TEST_F(ParserLexer, AQuoteRightAfterACommentOpenerIsCommentText) {
    const std::vector<CutCase> cases = {
        {"//'s\nx", "//|'s|<LF>|x"},
        {"//\"q\nx", "//|\"q|<LF>|x"},
        {"a//'\nx", "a|//|'|<LF>|x"},
        {"/*'*/x", "/*|'|x"},
        {"/*\"*/x", "/*|\"|x"},
        {"// it's\nx", "//| it's|<LF>|x"},
    };
    for (const CutCase& c : cases) EXPECT_EQ(Cut(c.script), c.tokens) << "script: " << c.script;
}

TEST_F(ParserLexer, UnfinishedTextAtTheEndOfTheFileIsNeverHandedOver) {
    EXPECT_EQ(Cut("x // last"), "x|//");
    EXPECT_EQ(Cut("x \"open string"), "x");
    EXPECT_EQ(Cut("x /* open"), "x|/*");
    EXPECT_EQ(Cut("x 'abc"), "x");
    EXPECT_EQ(Cut("x"), "x");  // the NUL ends the last token
}

// At the Debug level every line gets an entry, which names the place in
// the source it was made at as the log always has: moving that code would
// change the log's lines.
TEST_F(ParserLexer, EachLineIsLoggedFromTheSamePlaceInTheSource) {
    for (const std::string& script : {std::string("x\ny\n"), std::string("x\r\ny // c\r\n"), std::string("x\ry")}) {
        logText.clear();
        parser->ParseContent(script, "test.j", nullptr);
        EXPECT_TRUE(Logged("[cJassParser2.cpp:170 (cJass::Parser2::Parse)] [Debug]:\tParsing line 2 ")) << script << logText;
    }
}

// The lexer has a faster path for when nobody follows the lines (the
// console at a high log level); both paths must hand the handler the same
// tokens, so the trees and the Lua must be the same.
class LexerPaths : public ParserTest {
protected:
    struct Result {
        std::string tree;
        std::string lua;
        std::string error;
    };

    Result Parse(const std::string& script, bool followLines) {
        Result result;
        std::int32_t reported = 0;
        ProgressCallback progress;
        if (followLines) progress = [&reported](std::int32_t line, std::int32_t) { reported = line; };
        try {
            parser->ParseContent(script, "test.j", progress);
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        if (followLines && !script.empty()) {
            EXPECT_GT(reported, 0) << "the receiver was not called";
        }
        Dump(parser->Root(), 0, result.tree);
        lua.clear();
        try {
            parser->Root().ToLua();
        } catch (const std::exception& e) {
            result.error += std::string(" / ") + e.what();
        }
        result.lua = lua;
        return result;
    }

    // Every node with its kind and, for operations, type and texts.
    static void Dump(const cJass::Node& node, int depth, std::string& out) {
        out.append(static_cast<std::size_t>(depth), ' ');
        out += std::to_string(static_cast<int>(node.GetKind()));
        if (node.GetKind() == cJass::KindOperation) {
            const auto& op = static_cast<const cJass::OperationObject&>(node);
            out += std::string(" ") + cJass::OpTypeName(op.GetOpType()) + " [" + std::string(op.Text()) + "] [" +
                   std::string(op.OperatorText()) + "]";
        }
        out += "\n";
        for (const auto& sub : node.Subnodes()) Dump(*sub, depth + 1, out);
    }

    void ExpectSameOnBothPaths(const std::string& script, const std::string& name) {
        const Result plain = Parse(script, false);
        const Result followed = Parse(script, true);
        EXPECT_EQ(plain.error, followed.error) << name;
        EXPECT_EQ(plain.tree, followed.tree) << name;
        EXPECT_EQ(plain.lua, followed.lua) << name;
    }
};

TEST_F(LexerPaths, WithAndWithoutALineReceiverBuildTheSameTree) {
    const std::string pieces[] = {
        "function f takes nothing returns nothing\n    local integer a = 1\n    set a=a+1 // note\nendfunction\n",
        "globals\r\n  string s = \"a\\\"b\" /* x\r\n y */ \r\nendglobals\r\n",
        "function g takes nothing returns integer\r  return 'hfoo' + $ff + 0x1A + .5 + 1.f\rendfunction\r",
        "function h takes nothing returns nothing\n\tcall  X( a ,b )[ 1 ]\t;\n  \n\nendfunction",
        "struct P\n  real x\n  static method create takes nothing returns P\n    return 0\n  endmethod\nendstruct\n",
        "int x = 1; void f() { x += 2; if (x > 1) { x-- } }\n",
        "function k takes nothing returns nothing\n  set a=-b*-c==!d\n  //'s\n  set s = \"unterminated\n",
        "function n takes nothing returns nothing\n  set a=0123+9876543210+0x0F+00x1+1.5e3+$1F+7.\n"
        "  set b=c12d+_x9-0-00+x0x1\nendfunction\n",
        "\x80\xff globals \x01 endglobals",
        "   ",
        "",
    };
    int n = 0;
    for (const std::string& piece : pieces) ExpectSameOnBothPaths(piece, "piece " + std::to_string(n++));

    // Every golden script and example, which together use most of the
    // language.
    namespace fs = std::filesystem;
    const fs::path source = TARVELIN_SOURCE_DIR;
    int scripts = 0;
    for (const fs::path& folder : {source / "tests" / "golden", source / "examples"}) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".j" && extension != ".cj")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            ExpectSameOnBothPaths(std::string(std::istreambuf_iterator<char>(in), {}), entry.path().string());
            ++scripts;
        }
    }
    EXPECT_GT(scripts, 30);
}

}  // namespace
}  // namespace parser_test

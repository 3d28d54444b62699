// The lexer's cuts: what the token handler is handed for a piece of script,
// token by token, including the decided readings (operator runs cut into
// known operators, one-byte escapes in strings, lone CR as a line end, the
// line end after a line comment).
#include <string>
#include <vector>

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

TEST_F(ParserLexer, CutsTokensAsTheByteRulesSay) {
    const std::vector<CutCase> cases = {
        {"set a = b\n", "set|a|=|b|<LF>"},
        {"a.b", "a|.|b"},
        {"1.5f", "1.5|f"},
        {"0xFF $fa 0x", "0xFF|$fa|0x"},
        {"1a a1$ .5 x.1", "1|a|a1$|.5|x|.1"},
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

}  // namespace
}  // namespace parser_test

// The lexer's byte classes and token-continuation tests are byte tables and
// flags kept up to date byte by byte. Their definition is a set of regular
// expressions; here those very patterns (std::regex, ECMAScript grammar)
// serve as the oracle, so every byte and every token shape must get the same
// answer from the tables as from the patterns.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "parser/CharClasses.h"

namespace {

using cJass::CharClass;

// Bytes with a class of their own are settled by the switch before any pattern runs. The order
// matters: \s also matches LF and CR, and the operator pattern also matches the backslash, so
// without the switch they would come out as Blank and OperatorChar.
CharClass OracleClass(unsigned char byte) {
    switch (byte) {
        case '\n': return CharClass::LineFeed;
        case '\r': return CharClass::CarriageReturn;
        case '"': return CharClass::DoubleQuote;
        case '\'': return CharClass::SingleQuote;
        case '{': return CharClass::OpenBrace;
        case '}': return CharClass::CloseBrace;
        case '(': return CharClass::OpenParen;
        case ')': return CharClass::CloseParen;
        case '[': return CharClass::OpenBracket;
        case ']': return CharClass::CloseBracket;
        case ',': return CharClass::Comma;
        case '.': return CharClass::Dot;
        case ';': return CharClass::Semicolon;
        case '\\': return CharClass::Backslash;
        default: break;
    }
    // The patterns are static because building a regex is slow and this function runs once per
    // byte value. \s brings in vertical tab and form feed as blanks too.
    static const std::regex blank(R"(^[\s\t]$)");
    static const std::regex letter(R"(^[a-zA-Z_]$)");
    // The dollar sign counts as a digit because it opens a hex literal such as $FF.
    static const std::regex digit(R"(^[0-9\$]$)");
    static const std::regex operatorChar(R"(^[\\\/\+\-\=\*\!\<\>\^\&\|\~\%]$)");
    // Built from a count and a byte, so NUL gives a text of one character rather than an empty
    // one; it then matches no pattern and falls through to Other.
    const std::string one(1, static_cast<char>(byte));
    if (std::regex_match(one, blank)) return CharClass::Blank;
    if (std::regex_match(one, letter)) return CharClass::Letter;
    if (std::regex_match(one, digit)) return CharClass::Digit;
    if (std::regex_match(one, operatorChar)) return CharClass::OperatorChar;
    return CharClass::Other;
}

TEST(ParserCharClasses, EveryByteHasTheClassOfThePatterns) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(static_cast<int>(cJass::ClassifyChar(static_cast<unsigned char>(byte))),
                  static_cast<int>(OracleClass(static_cast<unsigned char>(byte))))
            << "byte " << byte;
}

// These answers are written out by hand, so a mistake made alike in the table and in the oracle
// would still show.
TEST(ParserCharClasses, SpotChecks) {
    EXPECT_EQ(cJass::ClassifyChar(0), CharClass::Other);      // NUL ends the last token
    EXPECT_EQ(cJass::ClassifyChar(0xE9), CharClass::Other);   // high bytes only end tokens
    EXPECT_EQ(cJass::ClassifyChar('\v'), CharClass::Blank);
    EXPECT_EQ(cJass::ClassifyChar('$'), CharClass::Digit);
    EXPECT_EQ(cJass::ClassifyChar(':'), CharClass::Other);
    EXPECT_EQ(cJass::ClassifyChar('~'), CharClass::OperatorChar);
}

// The two hex patterns end in * and so accept a bare prefix: "0x" and "$" already have the shape
// before a digit follows. wordish and numDot end in + and reject the empty text. numDot does not
// count dots, so ".." and "1.2.3" match.
struct ShapePatterns {
    std::regex identifier{R"(^[a-zA-Z_][a-zA-Z0-9_]*$)"};
    std::regex hex0x{R"(^0[xX][a-fA-F0-9]*$)"};
    std::regex dollarHex{R"(^\$[a-fA-F0-9]*$)"};
    std::regex wordish{R"(^[a-zA-Z0-9_\.\$]+$)"};
    std::regex numDot{R"(^[0-9\.]+$)"};
    std::regex identifierText{R"(^[a-zA-Z_]{1,1}[0-9a-zA-Z_]*$)"};
};

// Checks the five pattern flags, the length and the separate function IsIdentifierText for one
// text. The fields operatorRun and first have no pattern here; the tests further down cover them.
void ExpectShapeLikePatterns(const std::string& text) {
    static const ShapePatterns p;
    const cJass::TokenShape shape = cJass::TokenShape::Of(text);
    EXPECT_EQ(shape.identifier, std::regex_match(text, p.identifier)) << '"' << text << '"';
    EXPECT_EQ(shape.hex0x, std::regex_match(text, p.hex0x)) << '"' << text << '"';
    EXPECT_EQ(shape.dollarHex, std::regex_match(text, p.dollarHex)) << '"' << text << '"';
    EXPECT_EQ(shape.wordish, std::regex_match(text, p.wordish)) << '"' << text << '"';
    EXPECT_EQ(shape.numDot, std::regex_match(text, p.numDot)) << '"' << text << '"';
    EXPECT_EQ(cJass::IsIdentifierText(text), std::regex_match(text, p.identifierText)) << '"' << text << '"';
    EXPECT_EQ(shape.length, text.size());
}

TEST(ParserTokenShape, ChosenTokensAnswerLikeThePatterns) {
    // Neighbouring entries differ by what one byte changes: "0x1F" is hex0x and wordish, "0xg"
    // stays wordish but loses hex0x, and "1e5" is wordish but no longer numDot.
    const std::vector<std::string> tokens = {
        "", "0", "0x", "0x1F", "0xg", "0X1", "00x", "$", "$FF", "$fg", "$$", "a", "_", "a1", "1a", "_9z",
        "1", "12", "1.5", ".5", ".", "..", "1.2.3", "a.b", "a$", "x.y1", "=", "==", "->", "1e5", "A_b_C",
    };
    for (const std::string& token : tokens) ExpectShapeLikePatterns(token);
}

TEST(ParserTokenShape, RandomTokensAnswerLikeThePatterns) {
    // The letters g and Z are name bytes but not hex digits, and "=" fits none of the patterns, so
    // short mixtures often cross from one shape to another.
    const std::string alphabet = "0x$aFg_9.Z=";
    // The fixed seed gives the same tokens on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int i = 0; i < 3000; ++i) {
        std::string token;
        // Lengths run from 0 to 5, so the empty token is drawn as well.
        const int length = static_cast<int>(random() % 6);
        for (int k = 0; k < length; ++k) token.push_back(alphabet[random() % alphabet.size()]);
        ExpectShapeLikePatterns(token);
    }
}

TEST(ParserTokenShape, OperatorRunsAreRunsOfOperatorBytesOnly) {
    EXPECT_TRUE(cJass::TokenShape::Of("=-").operatorRun);
    EXPECT_TRUE(cJass::TokenShape::Of("%").operatorRun);
    EXPECT_FALSE(cJass::TokenShape::Of("=a").operatorRun);
    EXPECT_FALSE(cJass::TokenShape::Of("").operatorRun);
    EXPECT_FALSE(cJass::TokenShape::Of(".").operatorRun);
}

// The lexer's step for an operator byte: the shape that the general step
// gives, after any token.
TEST(ParserTokenShape, AnOperatorByteChangesTheShapeLikeAnyByte) {
    // The backslash is left out because it has a class of its own, not OperatorChar.
    const std::string operators = "/+-=*!<>^&|~%";
    for (const std::string token : {"", "=", "0", "0x", "$", "$F", "a", "a1", "1.", "0x1", "=-", ".", "%"}) {
        for (const char op : operators) {
            // Both copies start from the same shape, so a difference can only come from the single
            // step that follows. From the empty token, that step also adds the very first byte.
            cJass::TokenShape general = cJass::TokenShape::Of(token), specialised = general;
            general.Append(static_cast<unsigned char>(op));
            specialised.AppendOperator(static_cast<unsigned char>(op));
            EXPECT_EQ(specialised.length, general.length) << token << op;
            EXPECT_EQ(specialised.identifier, general.identifier) << token << op;
            EXPECT_EQ(specialised.hex0x, general.hex0x) << token << op;
            EXPECT_EQ(specialised.dollarHex, general.dollarHex) << token << op;
            EXPECT_EQ(specialised.wordish, general.wordish) << token << op;
            EXPECT_EQ(specialised.numDot, general.numDot) << token << op;
            EXPECT_EQ(specialised.operatorRun, general.operatorRun) << token << op;
            EXPECT_EQ(specialised.first, general.first) << token << op;
        }
    }
}

// The lexer gives a new run of name bytes, or of decimal digits, its shape
// at once: the shape must be the one its bytes appended one by one give.
TEST(ParserTokenShape, RunsGetTheShapeOfTheirBytes) {
    // Compares field by field; a field added to TokenShape has to be added here and in the test
    // above, or a difference in it goes unnoticed.
    auto same = [](const cJass::TokenShape& a, const cJass::TokenShape& b) {
        return a.length == b.length && a.identifier == b.identifier && a.hex0x == b.hex0x &&
               a.dollarHex == b.dollarHex && a.wordish == b.wordish && a.numDot == b.numDot &&
               a.operatorRun == b.operatorRun && a.first == b.first;
    };
    // NameRun gets only the first byte and the length, so it relies on its caller for the rest
    // being name bytes. "x0x1" holds "0x" in its middle and must still not count as hex0x.
    for (const std::string name : {"a", "_", "x0", "Z_9", "GetTriggerUnit", "x0x1"}) {
        const auto run = cJass::TokenShape::NameRun(static_cast<unsigned char>(name[0]), name.size());
        EXPECT_TRUE(same(run, cJass::TokenShape::Of(name))) << name;
    }
    // Several runs start with 0, as a hex literal does, but with no x after it "0123" is numDot
    // and wordish and not hex0x.
    for (const std::string digits : {"0", "7", "00", "0123", "9876543210"}) {
        const auto run = cJass::TokenShape::DecimalRun(static_cast<unsigned char>(digits[0]), digits.size());
        EXPECT_TRUE(same(run, cJass::TokenShape::Of(digits))) << digits;
    }
}

}  // namespace

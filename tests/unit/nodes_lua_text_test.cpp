// The text rules for operators and literals: tables of cases for each pure
// function.
#include <gtest/gtest.h>

#include <string>

#include "nodes/LuaExpressions.h"
#include "support/OutputInterface.h"
#include "support/Settings.h"

namespace {

using cJass::ConstantClassKind;

TEST(LuaOperatorPieces, EachOperatorGetsItsLuaText) {
    struct Case {
        const char* op;
        bool stringNeighbour;
        const char* lua;
    };
    const Case cases[] = {
        {"&&", false, " and "},  {"&&", true, " and "}, {".", true, "."},      {":", false, ":"},
        {"+", false, " + "},     {"+", true, " .. "},   {"-", false, " - "},   {"-", true, " - "},
        {"||", false, " or "},   {"!", false, " not "}, {"!=", true, " ~= "},  {"++", false, ""},
        {"--", true, ""},        {"+=", false, ""},     {"-=", false, ""},     {"*=", false, ""},
        {"/=", true, ""},        {"dig_minus", false, "-"}, {"==", false, " == "}, {"and", false, " and "},
        {"or", true, " or "},    {"=", false, " = "},   {"*", true, " * "},    {"<=", false, " <= "},
        {"%", false, " % "},     {"", false, "  "},     {"+ ", true, " +  "},
    };
    for (const Case& c : cases) {
        const cJass::LuaOperatorText pieces = cJass::LuaOperatorPieces(c.op, c.stringNeighbour);
        std::string text(pieces.spaced ? " " : "");
        text.append(pieces.symbol).append(pieces.spaced ? " " : "");
        EXPECT_EQ(text, c.lua) << '"' << c.op << "\" " << c.stringNeighbour;
    }
}

class LuaConstantTest : public ::testing::Test {
protected:
    ~LuaConstantTest() override { g_Settings = saved; }
    SettingsRecord saved = g_Settings;
};

TEST_F(LuaConstantTest, LiteralsBecomeLuaLiterals) {
    struct Case {
        const char* literal;
        const char* fourCC;     // ConvertRawCodes off
        const char* converted;  // ConvertRawCodes on
    };
    const Case cases[] = {
        {"null", "nil", "nil"},
        {"$1A", "0x1A", "0x1A"},
        {"$", "0x", "0x"},
        {"0x1A", "0x1A", "0x1A"},
        {"0X1a", "0X1a", "0X1a"},
        // JASS integers: octal with a leading 0, 32 bits that wrap; the
        // text stays where Lua reads the same value.
        {"010", "8", "8"},
        {"007", "007", "007"},
        {"0", "0", "0"},
        {"08", "08", "08"},
        {"0129", "0129", "0129"},  // an 8 or 9 anywhere makes it decimal
        {"0901", "0901", "0901"},
        {"0123", "83", "83"},
        {"123456789", "123456789", "123456789"},
        {"999999999", "999999999", "999999999"},
        {"9999999999", "1410065407", "1410065407"},
        {"2147483647", "2147483647", "2147483647"},
        {"2147483648", "-2147483648", "-2147483648"},
        {"4294967296", "0", "0"},
        {"0xFFFFFFFF", "-1", "-1"},
        {"$80000000", "-2147483648", "-2147483648"},
        {"0x90C3C08B", "-1866219381", "-1866219381"},
        {"0x7FFFFFFF", "0x7FFFFFFF", "0x7FFFFFFF"},
        {"0x1FFFFFFFF", "-1", "-1"},
        {"'hfoo'", "FourCC('hfoo')", "1751543663"},
        {"'A'", "FourCC('A')", "65"},
        {"'\x80'", "FourCC('\x80')", "-128"},
        {"\"text\"", "\"text\"", "\"text\""},
        {"", "", ""},
        {"12", "12", "12"},
        {".5", ".5", ".5"},
        {"5.", "5.", "5."},
        {"true", "true", "true"},
        {"Null", "Null", "Null"},
        {"nullx", "nullx", "nullx"},
    };
    for (const Case& c : cases) {
        g_Settings.ConvertRawCodes = false;
        EXPECT_EQ(cJass::LuaConstant(c.literal), c.fourCC) << c.literal;
        g_Settings.ConvertRawCodes = true;
        EXPECT_EQ(cJass::LuaConstant(c.literal), c.converted) << c.literal;
    }
}

// A string that spans lines keeps its bytes: each line end becomes the Lua
// escape of that byte, unless a backslash already escapes it.
TEST(LuaConstant, LineEndsInStringsBecomeEscapes) {
    struct Case {
        const char* literal;
        const char* lua;
    };
    const Case cases[] = {
        {"\"one\ntwo\"", "\"one\\ntwo\""},
        {"\"one\r\ntwo\"", "\"one\\r\\ntwo\""},
        {"\"one\rtwo\"", "\"one\\rtwo\""},
        {"\"\n\n\"", "\"\\n\\n\""},
        {"\"a\\\nb\"", "\"a\\\nb\""},           // an escaped line end stays
        {"\"a\\\\\nb\"", "\"a\\\\\\nb\""},  // after an escaped backslash it does not
        {"\"no line end\"", "\"no line end\""},
    };
    for (const Case& c : cases) EXPECT_EQ(cJass::LuaConstant(c.literal), c.lua) << c.literal;
}

// The writer told a literal's class writes what LuaConstant gives, for
// every class and for texts whose class is near another's.
TEST(LuaConstant, TheWriterToldTheClassWritesTheSameText) {
    const char* const literals[] = {"1.5",  ".5",    "5.",    "0.00",  "1.2.3", "true",     "false", "null",
                                    "nil",  "\"s\"", "\"a\nb\"", "\"\"",    "'A000'", "010",    "0x1F",  "$FF",
                                    "2147483648", "7", "1.5f", "truex", ""};
    for (const char* literal : literals) {
        std::string written;
        OutputInterface sink(OutputInterface::NewLineCRLF, OutputInterface::ModeCreate);
        sink.SetKind(OutputInterface::KindString);
        sink.SetTargetString(&written);
        cJass::WriteLuaConstant(sink, literal, cJass::ConstantClass(literal));
        EXPECT_EQ(written, cJass::LuaConstant(literal)) << literal;
    }
}

TEST(RawCodeValue, CodesReadBigEndianWithSignedBytes) {
    struct Case {
        std::string code;
        std::int32_t value;
    };
    const Case cases[] = {
        {"'hfoo'", 1751543663},
        {"hfoo", 1751543663},  // no quotes: the whole text
        {"'h000'", 1747988528},
        {"'A'", 65},
        {"A", 65},
        {"''", 0},
        {"'", 39},  // a lone quote is not quoted: its own byte counts
        {"", 0},
        {"'\xff\xff\xff\xff'", -16843009},
        {"'\x80'", -128},
        {"'\xff" "A'", -191},
        {"'Abcde'", 1650680933},  // the fifth byte from the end wraps away
        {"'a\nb'", 1628070439},   // a line end inside: the quotes count too
    };
    for (const Case& c : cases) EXPECT_EQ(cJass::RawCodeValue(c.code), c.value) << c.code;
}

TEST(ConstantClass, LiteralsAreClassified) {
    struct Case {
        const char* literal;
        ConstantClassKind kind;
    };
    const Case cases[] = {
        {"12", ConstantClassKind::Integer},   {"0", ConstantClassKind::Integer},
        {"007", ConstantClassKind::Integer},  {"1.5", ConstantClassKind::Real},
        {".5", ConstantClassKind::Real},      {"5.", ConstantClassKind::Real},
        {".", ConstantClassKind::Real},       {"0xFF", ConstantClassKind::Integer},
        {"0xff09", ConstantClassKind::Integer}, {"$FF", ConstantClassKind::Integer},
        {"$a0", ConstantClassKind::Integer},  {"0XFF", ConstantClassKind::Integer},
        {"010", ConstantClassKind::Integer},  {"0xFFFFFFFF", ConstantClassKind::Integer},
        {"0x", ConstantClassKind::Other},     {"0xFG", ConstantClassKind::Other},
        {"$", ConstantClassKind::Other},      {"$G", ConstantClassKind::Other},
        {"1.2.3", ConstantClassKind::Other},  {"-1", ConstantClassKind::Other},
        {"1e5", ConstantClassKind::Other},    {"12a", ConstantClassKind::Other},
        {"true", ConstantClassKind::Boolean}, {"false", ConstantClassKind::Boolean},
        {"True", ConstantClassKind::Other},   {"null", ConstantClassKind::Null},
        {"nil", ConstantClassKind::Other},    {"", ConstantClassKind::Other},
        {"'hfoo'", ConstantClassKind::RawCode}, {"'", ConstantClassKind::RawCode},
        {"\"s\"", ConstantClassKind::String}, {"\"", ConstantClassKind::String},
        {"abc", ConstantClassKind::Other},    {"1.5\n", ConstantClassKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cJass::ConstantClass(c.literal), c.kind) << '"' << c.literal << '"';
}

TEST(IsLogicalOperator, ComparisonsAndLogicOnly) {
    for (const char* yes : {">", "<", ">=", "<=", "==", "!=", "&&", "and", "||", "or", "!", "not"})
        EXPECT_TRUE(cJass::IsLogicalOperator(yes)) << yes;
    for (const char* no : {"+", "-", "=", "", "AND", "Or", "=>", "!==", "<>", "nots"})
        EXPECT_FALSE(cJass::IsLogicalOperator(no)) << no;
}

}  // namespace

// The line cursor gives, line for line, the tokens and words the cutter of
// the whole text and SplitStatementLines give, whether a line is cut whole
// or stepped over past its first word.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vjass/LineCursor.h"
#include "vjass/StructLines.h"
#include "vjass/Tokens.h"

namespace {

// A line as text: each token's kind, line and bytes.
std::string Describe(const vjass::Token* first, const vjass::Token* last) {
    std::string text;
    for (const vjass::Token* t = first; t != last; ++t)
        text += std::to_string(static_cast<int>(t->kind)) + "@" + std::to_string(t->line) + "[" +
                std::string(t->text) + "]";
    return text;
}

std::string DescribeWords(const vjass::Words& words) {
    std::string text;
    for (const vjass::Token* word : words) text += "[" + std::string(word->text) + "]";
    return text;
}

// Every line of text through the cursor, each cut whole, compared with
// the whole text's tokens and lines.
void ExpectSameLines(const std::string& text, const vjass::SourceView& view) {
    const std::vector<vjass::Token> tokens = vjass::Tokenize(text);
    const vjass::StatementLines lines = vjass::SplitStatementLines(tokens);
    vjass::LineCursor cursor(view);
    std::size_t l = 0;
    while (cursor.Next()) {
        ASSERT_LT(l, lines.lines.size()) << text;
        const vjass::Line& want = lines.lines[l];
        const std::size_t wantEnd = want.end < tokens.size() ? want.end + 1 : tokens.size();
        const std::vector<vjass::Token>& got = cursor.Tokens();
        EXPECT_EQ(Describe(got.data(), got.data() + got.size()),
                  Describe(tokens.data() + want.begin, tokens.data() + wantEnd))
            << text;
        EXPECT_EQ(cursor.AsLine().end - cursor.AsLine().begin, want.end - want.begin) << text;
        EXPECT_EQ(DescribeWords(cursor.AsLine().words), DescribeWords(want.words)) << text;
        EXPECT_EQ(cursor.FirstLine(), tokens[want.begin].line) << text;
        EXPECT_EQ(cursor.Text(), std::string_view(tokens[want.begin].text.data(),
                                                  static_cast<std::size_t>(tokens[wantEnd - 1].text.data() +
                                                                           tokens[wantEnd - 1].text.size() -
                                                                           tokens[want.begin].text.data())))
            << text;
        ++l;
    }
    EXPECT_EQ(l, lines.lines.size()) << text;
}

// Every line started and stepped over: the first word, the line's bytes
// and where the next line starts are those of the whole cut.
void ExpectSameSkips(const std::string& text) {
    const std::vector<vjass::Token> tokens = vjass::Tokenize(text);
    const vjass::StatementLines lines = vjass::SplitStatementLines(tokens);
    vjass::LineCursor cursor(text);
    std::size_t l = 0;
    while (cursor.Start()) {
        ASSERT_LT(l, lines.lines.size()) << text;
        const vjass::Line& want = lines.lines[l];
        const vjass::Token* first = cursor.First();
        if (want.words.empty()) {
            EXPECT_EQ(first, nullptr) << text;
        } else {
            ASSERT_NE(first, nullptr) << text;
            EXPECT_EQ(first->text.data(), want.words[0]->text.data()) << text;
            EXPECT_EQ(first->text, want.words[0]->text) << text;
            EXPECT_EQ(first->line, want.words[0]->line) << text;
        }
        cursor.Skip();
        const std::size_t wantEnd = want.end < tokens.size() ? want.end + 1 : tokens.size();
        const char* lineEnd = tokens[wantEnd - 1].text.data() + tokens[wantEnd - 1].text.size();
        EXPECT_EQ(cursor.Text().data(), tokens[want.begin].text.data()) << text;
        EXPECT_EQ(cursor.Text().data() + cursor.Text().size(), lineEnd) << text;
        EXPECT_EQ(cursor.FirstLine(), tokens[want.begin].line) << text;
        ++l;
    }
    EXPECT_EQ(l, lines.lines.size()) << text;
}

// "a, a, ..., a": count arguments.
std::string ManyArguments(int count) {
    std::string args = "a";
    for (int i = 1; i < count; ++i) args += ", a";
    return args;
}

const std::vector<std::string>& Cases() {
    static const std::vector<std::string> cases = {
        "",
        "x",
        "\n",
        "\r\n",
        "\r",
        "a\r\nb\rc\n\nd",
        "  \t  ",
        "function F takes nothing returns nothing\r\n  call G(\"a\\\"b\", 'hfoo', $1F, 0x1f, .5, 1.5)\n",
        "set s = \"one\nstring \\\" over\r\nlines\" // c\nnext",
        "/* a\nblock\r\n*/ set x = x+1 // c\n//! textmacro A\n",
        "x = y / z /= w */ q\n",
        "\"unterminated\n string",
        "'raw\r\ncode",
        "/* unterminated\n",
        "a //",
        "a /",
        "a /*",
        "a \"",
        "a '\\",
        "// only a comment\n    \n  /* c */  \n",
        "\"\\\r\n\" x\n",
        std::string("nul\0byte\n\0", 10),
        // indentations of eight spaces and more, runs of other blanks
        "        x\n",
        "         x",
        "                 name_1 = 2\n        \n",
        " \t      \v  \f   y\n\t\t        z",
        "                ",
        // long lines: what ends them lies at any place of a run of sixteen bytes
        "call F(aaaaaaaaaaaaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb) // ccccccccccccccccc\nnext",
        "set x = yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy / zzzzzzzzzzzzzzzzzzz\r\nset s = \"ssssssssssssssssss\"\r",
        "local integer i = 0000000000000000000000000000000000000000000 /* over\n the line */ + 1\n",
        // a line of many tokens: the list grows while the line is cut
        "call G(" + ManyArguments(300) + ")\nset x = 1\n",
    };
    return cases;
}

TEST(VJassLineCursor, CutsEachLineAsTheWholeTextIsCut) {
    for (const std::string& text : Cases()) {
        ExpectSameLines(text, vjass::SourceView(std::string_view(text)));
        // A std::string's own NUL lets the cutter read past a run.
        ExpectSameLines(text, vjass::SourceView(vjass::Source{text, {}}));
    }
}

TEST(VJassLineCursor, StepsOverLinesAsTheWholeTextIsCut) {
    for (const std::string& text : Cases()) ExpectSameSkips(text);
}

TEST(VJassLineCursor, AgreesWithTheWholeCutOnAnyBytes) {
    // Random texts of the bytes that start or end tokens that reach past a
    // line: any order of them must split the same way.
    const std::string alphabet = "ab1. \t\n\r\"'/*\\=x";
    std::mt19937 random(12345);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        ExpectSameLines(text, vjass::SourceView(std::string_view(text)));
        ExpectSameSkips(text);
    }
    // Longer texts, mostly names and spaces: the runs of blanks and of bytes
    // stepped over are long enough to be looked at several bytes at once.
    const std::string wordy = "abcd_1      \t\n\r\"'/*=";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i) text += wordy[random() % (random() % 4 == 0 ? wordy.size() : 12)];
        ExpectSameLines(text, vjass::SourceView(std::string_view(text)));
        ExpectSameLines(text, vjass::SourceView(vjass::Source{text, {}}));
        ExpectSameSkips(text);
    }
}

}  // namespace

// The vJass stage's frame: tokens that give back every byte, lines that
// keep pointing at the user's file, and the code a release build leaves out.
#include <gtest/gtest.h>

#include <string>

#include "vjass/Passes.h"
#include "vjass/Stage.h"
#include "vjass/Tokens.h"

namespace {

std::string Joined(const std::vector<vjass::Token>& tokens) {
    std::string text;
    for (const vjass::Token& token : tokens) text.append(token.text);
    return text;
}

TEST(VJassTokens, GiveBackEveryByteAndCountLines) {
    const std::string cases[] = {
        "function F takes nothing returns nothing\r\n  call G(\"a\\\"b\", 'hfoo', $1F, 0x1f, .5, 1.5)\n",
        "/* a\nblock */ set x = x+1 // c\n//! textmacro A\n",
        "\"unterminated\n string",
        "/* unterminated",
        "a\rb\n\n",
    };
    for (const std::string& text : cases) {
        const auto tokens = vjass::Tokenize(text);
        EXPECT_EQ(Joined(tokens), text);
        // Each token starts on the line its predecessors' line ends reach.
        std::uint32_t line = 0;
        for (const vjass::Token& token : tokens) {
            EXPECT_EQ(token.line, line) << text;
            line += vjass::LineEndsIn(token.text);
        }
    }
}

TEST(VJassTokens, KindsOfTheTrickyOnes) {
    const auto tokens = vjass::Tokenize("x.y //! zinc\n'a' == .5");
    std::vector<vjass::TokenKind> kinds;
    for (const auto& token : tokens)
        if (token.kind != vjass::TokenKind::Blank) kinds.push_back(token.kind);
    using K = vjass::TokenKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Identifier, K::Symbol, K::Identifier, K::Directive, K::LineEnd, K::RawCode,
                                     K::Symbol, K::Number}));
}

TEST(VJassSource, GeneratedLinesPointAtTheLineTheyStandFor) {
    vjass::Source in{"a\nb\nc\n", {}};
    const auto tokens = vjass::Tokenize(in.text);
    vjass::Emitter out(in);
    for (const auto& token : tokens) {
        out.Copy(token);
        if (token.IsWord("b")) out.Write("\nx\ny", token.line);
    }
    const vjass::Source result = out.Finish();
    EXPECT_EQ(result.text, "a\nb\nx\ny\nc\n");
    EXPECT_EQ(result.origin, (std::vector<std::uint32_t>{0, 1, 1, 1, 2, 3}));
    // A second pass keeps pointing at the first text's origins.
    vjass::Emitter again(result);
    for (const auto& token : vjass::Tokenize(result.text))
        if (!token.IsWord("x")) again.Copy(token);
    EXPECT_EQ(again.Finish().origin, (std::vector<std::uint32_t>{0, 1, 1, 1, 2, 3}));
}

// A line read whole for the scope step, long enough that its tokens move
// while it is cut, is then read by the struct reader by its first token
// (found by the fuzzer: the reader looked at the token where it had been;
// AddressSanitizer sees it).
TEST(VJassLearn, ALineCutWholeIsReadWhereItsTokensAreNow) {
    const std::string text =
        "\x96/ Structeal float returns inetge      set thier\nendfunction\n\nfunction on\n"
        "scope S // a line comment on a skip((((((((((do\n   uct\n";
    vjass::StageRun run;
    run.Learn(text);
    EXPECT_TRUE(run.Needed());
    const vjass::StageOutput out = vjass::Lower(text, run);
    EXPECT_NE(out.source.text.find("function on"), std::string::npos);
}

TEST(VJassReleaseOnly, DropsNoVJassAndDebugLinesKeepingLines) {
    const vjass::Source in{"a\n//! novjass\nb\n//! endnovjass\n  debug call X()\nc\n", {}};
    const vjass::Source out = vjass::DropReleaseOnlyCode(in);
    EXPECT_EQ(out.text, "a\n\n\n\n\nc\n");
    EXPECT_EQ(out.origin, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(VJassReleaseOnly, RefusesZincWithItsLine) {
    const vjass::Source in{"library A\nendlibrary\n//! zinc\nlibrary B {}\n//! endzinc\n", {}};
    try {
        vjass::DropReleaseOnlyCode(in);
        FAIL() << "Zinc was accepted";
    } catch (const vjass::StageError& e) {
        EXPECT_STREQ(e.what(), "Zinc is not supported");
        EXPECT_EQ(e.Line(), 2u);
    }
}

TEST(VJassDetect, DialectLineStartsAndNothingElse) {
    struct Case {
        const char* text;
        bool vjass;
    } cases[] = {
        {"library A\nendlibrary\n", true},
        {"  struct S\n", true},
        {"//! textmacro M\n", true},
        {"function interface F takes nothing returns nothing\n", true},
        {"function interface takes nothing returns integer\n return 1\nendfunction\n", false},
        {"globals\n integer library = 1\nendglobals\nfunction struct takes integer class returns integer\n"
         " return class\nendfunction\n",
         false},
        {"function F takes nothing returns nothing\n call library()\nendfunction\n", false},
        // Lines of old Mac files end with a carriage return alone.
        {"globals\r integer x = 1\rendglobals\rstruct S\rendstruct\r", true},
        {"globals\r\n integer x = 1\r\nendglobals\r\nstruct S\r\n", true},
        {"function F takes nothing returns nothing\r call library()\rendfunction\r", false},
    };
    for (const Case& c : cases) EXPECT_EQ(vjass::UsesVJass(c.text), c.vjass) << c.text;
    // Every word that starts a vJass line, and words one letter off.
    for (const char* word : {"library", "library_once", "scope", "struct", "interface", "module", "private", "public",
                             "static", "debug", "keyword", "implement", "method", "endstruct", "delegate", "stub"}) {
        EXPECT_TRUE(vjass::UsesVJass(std::string("\t") + word + " x\n")) << word;
        EXPECT_FALSE(vjass::UsesVJass(std::string(word) + "s x\n")) << word;
        EXPECT_FALSE(vjass::UsesVJass(std::string(word).substr(1) + " x\n")) << word;
    }
}

}  // namespace

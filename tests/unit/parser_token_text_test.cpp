// The token's text: a view of the script's bytes for as long as the token
// is a plain run of them, a string of its own after any other change, and
// the copy the handler keeps of the previous token.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "parser/HandlerState.h"
#include "parser/TokenText.h"

namespace {

using cJass::TokenCopy;
using cJass::TokenText;

TEST(TokenText, ARunOfTheScriptStaysAViewOfIt) {
    const std::string script = "abc def";
    TokenText token;
    EXPECT_TRUE(token.empty());
    token.Extend(script.data(), 2);
    token.Extend(script.data() + 2, 1);  // right after it
    EXPECT_EQ(token.View(), "abc");
    EXPECT_TRUE(token.IsView());
    EXPECT_EQ(token.data(), script.data());
}

TEST(TokenText, BytesFromElsewhereMakeAStringOfItsOwn) {
    const std::string script = "abc def";
    TokenText token;
    token.Extend(script.data(), 3);
    token.Extend(script.data() + 4, 3);  // a byte skipped
    EXPECT_EQ(token.View(), "abcdef");
    EXPECT_FALSE(token.IsView());
    token.Extend(script.data() + 3, 1);  // owned now: appended, wherever it lies
    EXPECT_EQ(token.View(), "abcdef ");
}

TEST(TokenText, ChangesTheViewCannotFollow) {
    const std::string script = "text";
    struct Case {
        const char* name;
        void (*change)(TokenText&);
        const char* expected;
    };
    const Case cases[] = {
        {"quote in front", [](TokenText& t) { t.PushFront('"'); }, "\"text"},
        {"quote behind", [](TokenText& t) { t.push_back('"'); }, "text\""},
        {"line in front", [](TokenText& t) { t.Prepend("\r\n"); }, "\r\ntext"},
        {"replaced", [](TokenText& t) { t = std::string("1751543663"); }, "1751543663"},
        {"by a piece of its own string",
         [](TokenText& t) {
             t.push_back('!');
             t = t.View().substr(1, 2);
         },
         "ex"},
        {"one byte", [](TokenText& t) { t.SetByte(','); }, ","},
    };
    for (const Case& c : cases) {
        TokenText token;
        token.Extend(script.data(), script.size());
        c.change(token);
        EXPECT_EQ(token.View(), c.expected) << c.name;
        EXPECT_EQ(script, "text") << c.name;  // the script itself is never written
    }
}

TEST(TokenText, ClearedAfterAStringOfItsOwnStartsAgainFromNothing) {
    const std::string script = "xy";
    TokenText token;
    token.Extend(script.data(), 2);
    token.PushFront('"');
    token.clear();
    EXPECT_TRUE(token.empty());
    token.push_back('a');
    EXPECT_EQ(token.View(), "a");
    token.clear();
    token.Extend(script.data() + 1, 1);
    EXPECT_EQ(token.View(), "y");
    EXPECT_TRUE(token.IsView());
}

TEST(TokenText, EveryByteHasItsView) {
    TokenText token;
    for (int c = 0; c < 256; ++c) {
        token.SetByte(static_cast<char>(c));
        ASSERT_EQ(token.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(token[0]), c);
        EXPECT_TRUE(token.IsView());
    }
}

TEST(TokenCopy, KeepsAViewAsAViewAndCopiesAStringOfItsOwn) {
    const std::string script = "name";
    TokenText token;
    TokenCopy copy;
    token.Extend(script.data(), script.size());
    copy.Assign(token);
    EXPECT_EQ(copy.View().data(), script.data());
    token.PushFront('"');
    copy.Assign(token);
    token.clear();
    token.push_back('z');  // the token's own string changes; the copy does not
    EXPECT_EQ(copy.View(), "\"name");
}

}  // namespace

// The benchmark entry points of the parser: the token handler fed with the
// tokens a parse recorded builds the same tree as the parse itself, and the
// lexer run alone leaves no tree behind and no comment mode on.
#include "nodes/TreePreparation.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

const char* const kScripts[] = {
    "globals\n integer a = 1 // one\n string s = \"x//y\"\nendglobals\n"
    "function f takes integer i returns string\n local string t = s + \"z\"\n"
    " /* block\n comment */ if i > 'A000' then\n  return t\n endif\n return \"\"\nendfunction\n",
    "struct P\n integer x = 0\n method m takes nothing returns nothing\n  set this.x = x + 1 // c\n endmethod\n"
    "endstruct\nint g(int a) { a++; return a }\n",
};

using BenchHooksTest = ParserTest;

TEST_F(BenchHooksTest, ReplayedTokensBuildTheSameTree) {
    for (const char* script : kScripts) {
        const std::string parsed = Translate(script);
        const auto tokens = parser->RecordTokens(script, "test.j");
        ASSERT_FALSE(tokens.empty());
        lua.clear();
        parser->Root().Reset();
        parser->ReplayTokens(tokens, script, "test.j");
        cJass::PrepareTree(parser->Root());
        parser->Root().ToLua();
        EXPECT_EQ(lua, parsed) << script;
    }
}

TEST_F(BenchHooksTest, LexerAloneCutsTheSameTokensAndBuildsNoTree) {
    for (const char* script : kScripts) {
        std::vector<std::string> full;
        for (const auto& token : parser->RecordTokens(script, "test.j")) full.push_back(token.text);
        std::vector<std::string> alone;
        parser->tokenObserver = [&alone](std::string_view token, cJass::CharClass) { alone.emplace_back(token); };
        parser->LexOnly(script, "test.j");
        parser->tokenObserver = nullptr;
        EXPECT_EQ(alone, full) << script;
        EXPECT_EQ(parser->Root().SubnodeCount(), 0u);
    }
}

}  // namespace
}  // namespace parser_test

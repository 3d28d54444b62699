// The parser object around the token handler: the per-file driver (paths,
// reset between files, lines, columns and progress), the node stack, the
// nesting limit, and the warnings the rules log for input they step over.
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "parser_fixture.h"

namespace parser_test {
namespace {

// Drives the parser object from outside, through Parse for files on disk and ParseContent for
// text, and then looks at what is left: the tree, the current node, the line number, the progress
// calls and the captured log. Parser, log and Lua text belong to the fixture and live through a
// whole test, so a test that parses several inputs clears logText before it looks for a new
// message. The later suites use the same route to pin the warnings, with their positions.
class ParserDriver : public ParserTest {};

TEST_F(ParserDriver, AMissingPathOrADirectoryKeepsThePreviousTree) {
    TempDir dir;
    TempDir::WriteFile(dir / "a.j", "function a takes nothing returns nothing\nendfunction\n");
    ASSERT_TRUE(parser->Parse(dir / "a.j", nullptr));
    // The comma expression runs left to right: it empties the sink, writes the tree into it and
    // yields the text, which is copied into first. The parentheses keep the commas from being read
    // as separate declarators.
    const std::string first = (lua.clear(), parser->Root().ToLua(), lua);
    ASSERT_NE(first.find("function a()"), std::string::npos);

    // Parse has to find out that the path cannot be used before it touches its state: FilePath
    // still names a.j and the root still holds the one function.
    for (const std::string& path : {dir / "missing.j", dir.Path()}) {
        logText.clear();
        EXPECT_FALSE(parser->Parse(path, nullptr)) << path;
        EXPECT_TRUE(Logged("[Critical]:\tUnable to open file " + path + " ")) << logText;
        EXPECT_EQ(parser->FilePath(), dir / "a.j");
        EXPECT_EQ(parser->Root().SubnodeCount(), 1u);
    }
}

// Unlike a missing path, which makes Parse return false, a file that exists but cannot be read
// makes it throw.
TEST_F(ParserDriver, AFileThatCannotBeReadRaisesUnableToOpen) {
    TempDir dir;
    std::string path = dir / "locked.j";
    TempDir::WriteFile(path, "function a takes nothing returns nothing\nendfunction\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // Permission bits do not stop root; a regular file whose reading fails does.
    if (::geteuid() == 0) path = "/proc/self/mem";
    // A system without that path has nothing to test with as root, so the test is skipped there,
    // not failed.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no unreadable regular file here";
    try {
        parser->Parse(path, nullptr);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to open file " + path);
    }
}

TEST_F(ParserDriver, NothingOfOneFileReachesTheNext) {
    const std::string clean = "function g takes string s returns nothing\n    call h(s + x)\nendfunction\n";
    const std::string fresh = Translate(clean);
    // A file that stops inside a struct, a method header, a call, an index,
    // a condition and a globals block, with type names and string names.
    EXPECT_NE(ParseError("type foo extends handle\nglobals\nstring x\nendglobals\nstruct S\nmethod m takes nothing "
                         "returns nothing\nif f(a[\n"),
              "");
    EXPECT_EQ(Translate(clean), fresh);
    EXPECT_EQ(parser->_classifyToken("foo"), cJass::TokenKind::Identifier);
    // And after a file that failed.
    EXPECT_NE(ParseError("function f takes nothing returns nothing\nfor\n"), "");
    EXPECT_EQ(Translate(clean), fresh);
}

// Warnings are positioned like errors: at the token being handled, also
// after tokens and lines that came before it.
TEST_F(ParserDriver, WarningsAreReportedAtTheLineAndColumnOfTheToken) {
    struct PositionCase {
        std::string script;
        std::string warning;
    };
    const std::vector<PositionCase> cases = {
        {"function f takes nothing returns nothing\n    set x = 1 , 2\nendfunction\n",
         "Unexpected usage of , ( 2 : 16 )"},
        {"function f takes nothing returns nothing\r\n// c\r\n  set x = 1 ,2\r\nendfunction\r\n",
         "Unexpected usage of , ( 3 : 14 )"},
    };
    for (const PositionCase& c : cases) {
        logText.clear();
        Translate(c.script);
        EXPECT_TRUE(Logged(c.warning)) << c.script << "\n" << logText;
    }
}

TEST_F(ParserDriver, ErrorsAreReportedAtTheLineAndColumnOfTheToken) {
    struct PositionCase {
        std::string script;
        std::string position;
    };
    // The first byte of a line is column 2, on the first line too. In "void f(){for(" the
    // parenthesis that ends the token is byte 13, hence column 14. When a line feed ends the
    // token, the position is already that of the next line, hence ( 3 : 1 ).
    const std::vector<PositionCase> cases = {
        {"void f(){for(", "( 1 : 14 )"},
        {"function f takes nothing returns nothing\n    for(", "( 2 : 9 )"},
        {"function f takes nothing returns nothing\r\n    for(", "( 2 : 9 )"},
        {"function f takes nothing returns nothing\r    for(", "( 2 : 9 )"},
        {"function f takes nothing returns nothing\n    for\n", "( 3 : 1 )"},
        // the "/" of "*/" is not counted
        {"void f(){/* */for(", "( 1 : 18 )"},
    };
    for (const PositionCase& c : cases) {
        logText.clear();
        EXPECT_EQ(ParseError(c.script),
                  "Error, 'for' loop detected. Please, replace it with 'while/whilenot/do/loop'. Loop 'for' is "
                  "unsupported.");
        EXPECT_TRUE(Logged("[Warning]:\tPossible problem on " + c.position + " . ")) << c.script << "\n" << logText;
        EXPECT_FALSE(Logged("successfuly done!"));
    }
}

TEST_F(ParserDriver, ProgressReportsLinesWithLoneCarriageReturnsCounted) {
    std::vector<std::pair<int, int>> calls;
    // LF, a lone CR and CR LF each end one line here, so the text has three line ends and four
    // lines. A CR LF pair counted twice would give five.
    parser->ParseContent("a\nb\rc\r\nd", "test.j", [&calls](int done, int total) { calls.emplace_back(done, total); });
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), std::make_pair(1, 4));
    EXPECT_EQ(calls.back(), std::make_pair(4, 4));
    for (const auto& call : calls) EXPECT_EQ(call.second, 4);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}))
        << "each line is reported once: repeated numbers would change no display";
    EXPECT_EQ(parser->_line, 4u);
    EXPECT_TRUE(Logged("Parsing of file  test.j  successfuly done! 4 "));
}

TEST_F(ParserDriver, AnEmptyFileMakesOneProgressCallAndNoNode) {
    std::vector<std::pair<int, int>> calls;
    parser->ParseContent("", "empty.j", [&calls](int done, int total) { calls.emplace_back(done, total); });
    // An empty text counts as one line, so the receiver still gets a finished state, 1 of 1.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(parser->Root().SubnodeCount(), 0u);
}

TEST_F(ParserDriver, ExtremeNestingEndsInAnErrorNotACrash) {
    const std::string body = "function f takes nothing returns nothing\n    call g(";
    // A million open parentheses go far beyond the limit of 2000 levels. The limit has to turn
    // them into an exception, since exhausting the stack would end the whole test program.
    EXPECT_EQ(ParseError(body + std::string(1000000, '(') + "\n"),
              "Nesting is too deep: more than 2000 levels of blocks, parentheses or indexes.");
    EXPECT_TRUE(Logged("Possible problem on"));
    std::string indexes = "function f takes nothing returns nothing\n    set a";
    // Builds a[a[a and so on, 200000 indexes deep. Only the presence of an error is checked here,
    // not its text.
    for (int i = 0; i < 200000; ++i) indexes += "[a";
    EXPECT_NE(ParseError(indexes), "");
    // Braces open statement frames only, so a million of them is no error.
    EXPECT_EQ(ParseError("void f() {\n" + std::string(1000000, '{') + "\n}\n"), "");
}

// The previous token is kept by a copy of its own (inside it up to 32
// bytes, in a string beyond): the copy must give back any text.
TEST(TokenCopy, GivesBackWhatItWasGiven) {
    cJass::TokenCopy copy;
    EXPECT_EQ(copy.View(), "");
    for (const std::size_t length : {1, 15, 16, 17, 31, 32, 33, 100, 5, 0}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
        copy.Assign(text);
        EXPECT_EQ(copy.View(), text) << length;
        EXPECT_TRUE(copy == text) << length;
    }
}

// A call takes its name from the token before "(", whatever its length.
TEST_F(ParserDriver, CallsKeepTheNameBeforeTheirParenthesis) {
    for (const std::size_t length : {1, 16, 17, 32, 33, 70}) {
        std::string name = "F";
        while (name.size() < length) name.push_back(static_cast<char>('a' + name.size() % 26));
        const std::string lua =
            Translate("function g takes nothing returns nothing\n    call " + name + "(1)\nendfunction\n");
        EXPECT_NE(lua.find(name + "(1)"), std::string::npos) << length << "\n" << lua;
    }
}

TEST_F(ParserDriver, AddNodeConsumesItsArgumentsAndTheRootCannotBePopped) {
    // Parsing an empty text makes the root current with no nodes below it, which gives the calls
    // below a known start.
    parser->ParseContent("", "test.j", nullptr);
    cJass::Args args{"N"};
    // The last argument decides whether the node is entered. With false it becomes _last while
    // _current stays on the root; with true, as for the function below, it becomes _current and
    // later nodes would go into it.
    cJass::Node* added = parser->_addNode(cJass::KindOperation, args, false);
    // The arguments are used up by the call, so a caller cannot pass the same Args again and
    // expect the old values.
    EXPECT_TRUE(args.empty());
    EXPECT_EQ(parser->_last, added);
    EXPECT_EQ(parser->_current, &parser->Root());
    cJass::Args header{"nothing", "f"};
    cJass::Node* pushed = parser->_addNode(cJass::KindFunction, header, true);
    EXPECT_EQ(parser->_current, pushed);
    EXPECT_TRUE(Logged("Pushing node Function "));
    parser->_pop();
    EXPECT_TRUE(Logged("Popping node Function "));
    // The first pop has already returned to the root, so this one has nothing to leave; it logs a
    // warning and _current stays valid.
    parser->_pop();
    EXPECT_TRUE(Logged("[Warning]:\tAttempted to pop root node! "));
    EXPECT_EQ(parser->_current, &parser->Root());
}

TEST_F(ParserDriver, AMethodHeaderWithoutANameIsRefusedWithItsLine) {
    const std::string error = ParseError("struct P\nmethod takes nothing returns nothing\nendmethod\ninteger x\nendstruct\n");
    EXPECT_NE(error.find("a method without a name"), std::string::npos) << error;
    EXPECT_TRUE(Logged("Possible problem on ( 2 : 1 )")) << "the method's own line";
}

// Columns count from 1 at a line's LF, so the first byte of a line is
// column 2; a token is reported where the byte that ended it stands.
struct WarningCase {
    std::string body;     // statements of a function body
    std::string warning;  // the start of the expected entry's text
};

class ParserWarnings : public ParserTest {};

TEST_F(ParserWarnings, InputTheRulesStepOverIsLogged) {
    const std::vector<WarningCase> cases = {
        {"set x = a ^ b", "Unknown identifier ^ "},
        {"++5", "Unknown usage of unary operator ++ ( 3 : 1 ) "},
        {";", "Unexpected ; ( 2 : 6 ) "},
        {"set x = (a;", "Missing expression or call close ) ( 2 : 16 ) "},
        {"set a = b, c", "Unexpected usage of , ( 2 : 15 ) This is not function call or variable enumeration. "},
        {"set a = b]", "Closing array index ] bracket, but no array has been declared. ( 2 : 15 ) "},
        {"set a[[1]] = 0", "Declaring array index with bracket [, but another array index declaration is already "
                          "in progress. ( 2 : 12 ) "},
        {"set a = 5[1]", "Wrong usage of array brackets. Must be after identifier! ( 2 : 15 ) "},
        {"set a = b -> c", "Wrong usage of operator -> ( 2 : 18 ) "},
        {"call f(lambda void void () {})", "Lambda typename again twice "},
    };
    for (const WarningCase& c : cases) {
        logText.clear();
        ParseError("function f takes nothing returns nothing\n    " + c.body + "\nendfunction\n");
        EXPECT_TRUE(Logged("[Warning]:\t" + c.warning)) << c.body << "\n" << logText;
    }
}

TEST_F(ParserWarnings, HeadersAndIgnoredWords) {
    // 5 is no type name, so the header ends without a return type; that is logged and does not
    // stop the parse.
    parser->ParseContent("function f takes nothing returns 5\nendfunction\n", "w.j", nullptr);
    EXPECT_TRUE(Logged("[Warning]:\tWarning, function f without return type "));
    logText.clear();
    parser->ParseContent("function f takes nothing returns nothing\ncall g()\nendfunction\n", "w.j", nullptr);
    EXPECT_TRUE(Logged("[Debug]:\tIgnoring call "));
    EXPECT_TRUE(Logged("[Debug]:\tParsing function f "));
    EXPECT_TRUE(Logged("[Debug]:\tEnd parsing function "));
    logText.clear();
    // The exception carries only a general text, while the reason and position go to the log.
    // "integer" ends at the blank in byte 17, hence column 18.
    EXPECT_EQ(ParseError("function integer takes nothing returns nothing\n"), "Parse interrupted.");
    EXPECT_TRUE(Logged("[Critical]:\tinteger is a bad name for function. ( 1 : 18 ) "));
}

}  // namespace
}  // namespace parser_test

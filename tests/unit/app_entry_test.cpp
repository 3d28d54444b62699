// Command-line splitting, script-file recognition and output naming.
#include <gtest/gtest.h>

#include "app/Driver.h"
#include "app/Entry.h"
#include "TempDir.h"

namespace {

// Each case pairs one raw command line with the complete argument list it must split into, so a
// lost empty argument or an extra one at the end fails just as a wrong text does.
struct SplitCase {
    const char* raw;
    std::vector<std::string> args;
};

// A quote switches quoting on or off inside an argument and does not end it, so a"b c"d stays one
// argument, ab cd. A backslash is plain text even before a quote: "b\" closes at its second quote
// and gives b\. An empty pair of quotes still yields an empty argument, and an unclosed quote runs
// to the end of the line.
TEST(SplitCommandLine, FollowsTheQuotingRules) {
    const SplitCase cases[] = {
        {R"("C:\Program Files\t.exe" a.j)", {R"(C:\Program Files\t.exe)", "a.j"}},
        {R"(t.exe "two words")", {"t.exe", "two words"}},
        {R"(t.exe "" out)", {"t.exe", "", "out"}},
        {R"(t.exe a"b c"d)", {"t.exe", "ab cd"}},
        {"t.exe   a \t b\r\nc", {"t.exe", "a", "b", "c"}},
        {R"(t.exe a\ "b\" c)", {"t.exe", R"(a\)", R"(b\)", "c"}},
        {R"(t.exe "unclosed rest)", {"t.exe", "unclosed rest"}},
        {R"(t.exe path\)", {"t.exe", R"(path\)"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.raw), c.args) << c.raw;
}

TEST(ScriptFiles, RecogniseExtensionsInAnyCase) {
    for (const char* yes : {"a.j", "A.J", "x.Vjass", "notes.txt", "m.w3cj", "dir/s.cj", "b.JJ", "c.jass", "d.cjass", "e.vj", "f.w3j"})
        EXPECT_TRUE(IsScriptFile(yes)) << yes;
    // The last extension decides, so a.j.bak is refused, and a bare "j" or "txt" without a dot is
    // a name and not an extension.
    for (const char* no : {"c.lua", "j", "a.js", "a.j.bak", "txt"}) EXPECT_FALSE(IsScriptFile(no)) << no;
}

TEST(OutputNaming, ChoosesTheLuaFileByTheRules) {
    TempDir dir;
    std::string out = dir / "out";
    // The directory must exist for the two cases that expect a.lua inside it. The path "plain" is
    // not created, so it is taken as the output file's own name and returned unchanged.
    std::filesystem::create_directory(out);
    struct Case {
        std::string output, parsed, expected;
    } cases[] = {
        {"", "maps/war3map.j", "maps/war3map.lua"},
        {"", "war3map.j", "war3map.lua"},
        {"", "C:\\maps\\war3map.j", "C:\\maps\\war3map.lua"},
        {"", "a.b.vjass", "a.b.lua"},
        {"", "script", "script.lua"},
        {"", "x.", "x.lua"},
        {out, "maps/a.j", out + "/a.lua"},
        {out + "/", "maps/a.j", out + "/a.lua"},
        {dir / "plain", "a.j", dir / "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseOutputFile(c.output, c.parsed), c.expected) << c.output << " " << c.parsed;
}

TEST(OutputNaming, UsesABackslashWhenTheDirectoryHasOne) {
    TempDir dir;
    std::string out = dir / "a\\sub";
    // Where a backslash is an ordinary file-name character, this makes a single directory called
    // a\sub. The expected separator therefore follows from the path's text and not from the
    // platform.
    std::filesystem::create_directory(out);
    EXPECT_EQ(ChooseOutputFile(out, "x.j"), out + "\\x.lua");
}

TEST(TitleText, NamesVersionAndPlatform) { EXPECT_EQ(TitleText(), "Tarvelin v1.12 x64"); }

}  // namespace

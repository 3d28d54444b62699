// Hostile and broken inputs through the real program: every one ends with
// Lua output and exit code 0, or with an "Error: " line and exit code 1 -
// never a crash, a hang, or "Done!" after a failure - and no existing output
// file is ever left truncated or half-written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../unit/TempDir.h"
#include "RunTarvelin.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    RunResult run;
    bool wroteOutput;
    std::string lua;  // the output, when it was written
};

// Translates the given bytes as in.j into out.lua in a fresh directory.
Outcome Translate(const std::string& bytes, const std::string& config = "[Settings]\nLogLevel=3\n") {
    TempDir dir;
    TempDir::WriteFile(dir / "in.j", bytes);
    if (!config.empty()) TempDir::WriteFile(dir / "config.ini", config);
    RunResult run = RunTarvelin(dir.Path(), {"in.j", "out.lua"}, 600);
    const bool wrote = fs::exists(dir / "out.lua");
    return {run, wrote, wrote ? TempDir::ReadFile(dir / "out.lua") : std::string()};
}

// Unpacks an Outcome for the shared three-argument check in RunTarvelin.h, which the leading ::
// names.
void ExpectCleanOutcome(const Outcome& o, const std::string& what) { ::ExpectCleanOutcome(o.run, o.wroteOutput, what); }

// Bytes are drawn from low to high, both included. The fixed seed repeats the same input on every
// run with the same standard library, so a failing case can be reproduced. The distribution works
// on int because the standard does not define it for char types.
std::string RandomBytes(std::size_t size, unsigned seed, int low, int high) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(low, high);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(rng));
    return bytes;
}

TEST(HostileInput, OddBytesGiveOutputOrAClearError) {
    struct Case {
        const char* name;
        std::string bytes;
        bool mustSucceed;
    } cases[] = {
        {"empty file", "", true},
        {"NUL bytes", std::string(4096, '\0'), true},
        {"random binary", RandomBytes(200000, 7, 0, 255), false},
        {"random binary 2", RandomBytes(200000, 8, 0, 255), false},
        {"high bytes everywhere", "function f takes nothing returns nothing\n" + RandomBytes(50000, 9, 0x80, 0xFF) +
                                      "\nendfunction\n", true},
        {"CR-only line ends", "globals\rinteger a = 1\rendglobals\rfunction f takes nothing returns nothing\r"
                              "call f()\rendfunction\r", true},
        {"unterminated string", "function f takes nothing returns nothing\nlocal string s = \"open", true},
        {"unterminated block comment", "globals\ninteger a\nendglobals\n/* never closed\n", true},
        {"unterminated raw code", "function f takes nothing returns nothing\nlocal integer i = 'ab", true},
        // A file read from the disk has no byte after its last: a comment
        // running to the end of the file must stop there.
        {"line comment at the very end", "globals\ninteger a\nendglobals\n// the end", true},
        {"a comment alone", "// comment", true},
        {"two slashes alone", "//", true},
        {"million nested braces", "void f() {\n" + std::string(1000000, '{') + "\n}\n", false},
    };
    for (const auto& c : cases) {
        Outcome o = Translate(c.bytes);
        ExpectCleanOutcome(o, c.name);
        if (c.mustSucceed) {
            EXPECT_EQ(o.run.exitCode, 0) << c.name << "\n" << o.run.out;
        }
    }
}

// The lines of a text that begin (after their indentation) with a prefix.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = line.find_first_not_of('\t');
        if (start != std::string::npos && line.compare(start, prefix.size(), prefix) == 0) lines.push_back(line.substr(start));
        from = end + 1;
    }
    return lines;
}

std::size_t Occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find(piece, at)) != std::string::npos; at += piece.size()) ++count;
    return count;
}

// Operator chains are typed operand by operand: hundreds of thousands of
// links must neither recurse that deep nor take quadratic time, and the
// typing must hold to the last link (no depth at which it gives up and
// leaves "/" a float division or "+" an addition of strings).
TEST(HostileInput, VeryLongOperatorChainsTranslate) {
    auto chain = [](const char* op, int links) {
        std::string text = "a";
        for (int i = 0; i < links; ++i) (text += op) += "a";
        return text;
    };
    const std::string script = "function f takes integer a, string s returns nothing\nset a = " +
                               chain(" * ", 300000) + " / 2\nset a = " + chain(" / ", 300000) + "\nset s = " +
                               chain(" + ", 300000) + " + s\nendfunction\n";
    Outcome o = Translate(script);
    ExpectCleanOutcome(o, "long operator chains");
    ASSERT_EQ(o.run.exitCode, 0) << o.run.out;
    const std::vector<std::string> integers = LinesStartingWith(o.lua, "a = ");
    ASSERT_EQ(integers.size(), 2u);
    // The product wraps to 32 bits once, inside the integer division.
    EXPECT_EQ(integers[0].rfind("a = __jdiv(__jint(a * a * a", 0), 0u) << integers[0].substr(0, 80);
    EXPECT_EQ(integers[0].substr(integers[0].size() - 9), " * a), 2)");
    EXPECT_EQ(Occurrences(integers[0], "__j"), 2u);
    EXPECT_EQ(Occurrences(integers[1], "__jdiv("), 300000u);
    EXPECT_EQ(Occurrences(integers[1], " / "), 0u);
    const std::vector<std::string> strings = LinesStartingWith(o.lua, "s = ");
    ASSERT_EQ(strings.size(), 1u);
    // Integers added up, and the string joined at the end.
    EXPECT_EQ(Occurrences(strings[0], " + "), 300000u);
    EXPECT_EQ(Occurrences(strings[0], " .. "), 1u);
    EXPECT_EQ(strings[0].substr(strings[0].size() - 6), "a .. s");
}

TEST(HostileInput, ExtremeNestingEndsInAClearError) {
    // The parentheses are never closed, so the input is also incomplete; the checks below require
    // the depth limit to be what gets reported.
    Outcome o = Translate("function f takes nothing returns nothing\ncall g(" + std::string(1000000, '(') + "\n");
    ExpectCleanOutcome(o, "million nested parentheses");
    EXPECT_EQ(o.run.exitCode, 1);
    EXPECT_NE(o.run.out.find("Error: Nesting is too deep"), std::string::npos) << o.run.out;
}

TEST(HostileInput, RepeatedDefinitionsAndHugeStructs) {
    std::string redefined;
    for (int i = 0; i < 10000; ++i) redefined += "function f takes nothing returns nothing\nendfunction\n";
    Outcome again = Translate(redefined);
    ExpectCleanOutcome(again, "function redefined");
    // The general check accepts any error line, so this one pins the failure to the repeated
    // global name.
    EXPECT_NE(again.run.out.find("Error: RootNode::AddGlobalId: Failed to register global identifier.\n"),
              std::string::npos);

    std::string members = "struct Big\n";
    // Each member is initialised with its own index, m0 = 0 up to m99999 = 99999, and the method
    // below returns the last one, so its lookup has to cope with the full member list.
    for (int i = 0; i < 100000; ++i) members += "integer m" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    members += "method get takes nothing returns integer\nreturn m99999\nendmethod\nendstruct\n";
    Outcome big = Translate(members);
    ExpectCleanOutcome(big, "struct with 100,000 members");
    EXPECT_EQ(big.run.exitCode, 0);
}

TEST(HostileInput, FiftyMegabytesOnOneLine) {
    // Half of the bytes sit in a string literal and half in a line comment. There is no line break
    // and no endglobals, so the globals block is still open at the end of the input, and success
    // is expected all the same.
    std::string line = "globals string s = \"" + std::string(25000000, 'a') + "\" // " + std::string(25000000, 'b');
    Outcome o = Translate(line);
    ExpectCleanOutcome(o, "50 MB line");
    EXPECT_EQ(o.run.exitCode, 0);
}

TEST(HostileInput, AbsurdSettingsFallBackSafely) {
    std::string script = "globals\ninteger a = 1\nendglobals\n";
    // The first LogLevel does not fit in 32 bits and the second is negative; the newline type is
    // once an unknown string and once a bare number. The config text doubles as the name in
    // failure messages.
    for (const char* config : {"[Settings]\nLogLevel=99999999999999\nOutputNewLineType=\"CRLFCR\"\n",
                               "[Settings]\nLogLevel=-7\nOutputNewLineType=7\n"}) {
        Outcome o = Translate(script, config);
        ExpectCleanOutcome(o, config);
        EXPECT_EQ(o.run.exitCode, 0);
    }
    Outcome longLine = Translate(script, "[Settings]\nLogLevel=3\nJunk=" + std::string(1 << 20, 'x') + "\n");
    ExpectCleanOutcome(longLine, "1 MB line in config.ini");
    EXPECT_EQ(longLine.run.exitCode, 0);
}

TEST(HostileFiles, BrokenLinkInAFolderIsThatFilesError) {
    TempDir dir;
    fs::create_directory(dir / "in");
    TempDir::WriteFile(dir / "in/a.j", "globals\ninteger a\nendglobals\n");
    // The target missing.j is never created. A symbolic link may point at nothing, so making it
    // succeeds and only opening it fails.
    fs::create_symlink(dir / "in/missing.j", dir / "in/broken.j");
    RunResult run = RunTarvelin(dir.Path(), {"in", "out"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("Error: Unable to open file in/broken.j\n"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(dir / "out/broken.lua"));
}

TEST(HostileFiles, UnwritableOutputsFailWithTheTargetsName) {
    TempDir dir;
    TempDir::WriteFile(dir / "a.j", "globals\ninteger a\nendglobals\n");
    // A place no process can create files in, root included.
    std::string target = "/proc/tarvelin-no-such-dir/out.lua";
    RunResult run = RunTarvelin(dir.Path(), {"a.j", target});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("Error: OutputInterface::OutputInterface: Cannot open file " + target + " for writing."),
              std::string::npos)
        << run.out;
    // On Linux /dev/full can be opened but each write to it reports a full disk, so this run gets
    // past the open error tested above and reaches the write error.
    if (fs::exists("/dev/full")) {
        RunResult full = RunTarvelin(dir.Path(), {"a.j", "/dev/full"});
        EXPECT_EQ(full.exitCode, 1) << "a disk-full write is a failure: " << full.out;
        EXPECT_EQ(full.out.find("Done!"), std::string::npos);
        EXPECT_NE(full.out.find("Error: OutputInterface::Write: Failed to write /dev/full.\n"), std::string::npos)
            << full.out;
    }
}

TEST(HostileFiles, AFailedTranslationLeavesEarlierOutputIntact) {
    TempDir dir;
    // A bare "for" makes the translation fail after the input has been read, while an older
    // out.lua is already in place.
    TempDir::WriteFile(dir / "bad.j", "function f takes nothing returns nothing\nfor\nendfunction\n");
    TempDir::WriteFile(dir / "out.lua", "previous complete translation");
    RunResult run = RunTarvelin(dir.Path(), {"bad.j", "out.lua"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(TempDir::ReadFile(dir / "out.lua"), "previous complete translation");
    // Two entries come from the test and two from the run, so a fifth would be something the run
    // left behind. The iterator does not list "." and "..".
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 4) << "bad.j, out.lua, config.ini, tarvelin.log and no temporary file";
}

TEST(HostileFiles, WorkingDirectoryWithoutWriteAccessStillTranslates) {
    TempDir dir;
    TempDir::WriteFile(dir / "a.j", "globals\ninteger a = 1\nendglobals\n");
    // Nothing can be created in /proc, whoever runs the test.
    RunResult run = RunTarvelin("/proc", {dir / "a.j", dir / "a.lua"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // The expected CRLF line ends and the type annotation match OutputNewLineType and
    // UseEmmyDocAnnotations in the default configuration that startup_test.cpp spells out.
    EXPECT_EQ(TempDir::ReadFile(dir / "a.lua"), "\r\na = 1\t---@type integer\t\r\n") << "default settings";
}

}  // namespace

// Folder runs with a log of warnings and worse, where the files are
// translated on several threads: the run must look exactly like one that
// translates the files in turn (console lines, log entries in the order of
// the files, each file's Lua as a run of that file alone, and the first
// error ending the run at its file).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../unit/TempDir.h"
#include "RunTarvelin.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 6;

std::string QuietConfig() { return "[Settings]\r\nLogLevel=3\r\n"; }

// File n logs a warning whose column tells it apart: the "]" stands after
// n blanks.
std::string WarningScript(int n) {
    return "function F" + std::to_string(n) + " takes nothing returns integer\n    return" +
           std::string(static_cast<std::size_t>(n), ' ') + "]\nendfunction\n";
}

// The paths in the order the console names them ("Parsing file(k/n) path ...").
std::vector<std::string> ParsedInOrder(const std::string& console, int n) {
    std::vector<std::string> paths;
    const std::regex line("Parsing file\\(([0-9]+)/" + std::to_string(n) + "\\) (.*) \\.\\.\\.");
    for (std::sregex_iterator it(console.begin(), console.end(), line), end; it != end; ++it) {
        EXPECT_EQ((*it)[1].str(), std::to_string(paths.size() + 1));
        paths.push_back((*it)[2].str());
    }
    return paths;
}

// The file name of a path the program printed ("in/s1.j", or "in\\s1.j" from
// the Windows program).
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }
std::string StemOf(const std::string& path) { return fs::path(NameOf(path)).stem().string(); }
std::string LuaOf(const std::string& path) { return StemOf(path) + ".lua"; }

TEST(FolderRun, FilesFinishInTheirOrderWithTheirOwnLogEntriesAndLua) {
    TempDir dir;
    TempDir::WriteFile(dir / "config.ini", QuietConfig());
    fs::create_directory(dir / "in");
    for (int n = 1; n <= kFiles; ++n) TempDir::WriteFile(dir / ("in/s" + std::to_string(n) + ".j"), WarningScript(n));

    const RunResult run = RunTarvelin(dir.Path(), {"in", "out"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<std::string> order = ParsedInOrder(run.out, kFiles);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kFiles)) << run.out;
    std::string expected = "Tarvelin v1.12 x64\nStarting parser...\n";
    for (int k = 1; k <= kFiles; ++k)
        expected += "Parsing file(" + std::to_string(k) + "/" + std::to_string(kFiles) + ") " +
                    order[static_cast<std::size_t>(k - 1)] + " ...\nWriting code... \n";
    EXPECT_EQ(run.out, expected + "Done!\n");

    // The warnings' columns follow the files' order: file sN has N blanks.
    const std::string log = TempDir::ReadFile(dir / "tarvelin.log");
    const std::regex warning("no array has been declared\\. \\( 2 : ([0-9]+) \\)");
    std::vector<std::string> columns;
    for (std::sregex_iterator it(log.begin(), log.end(), warning), end; it != end; ++it)
        columns.push_back((*it)[1].str());
    ASSERT_EQ(columns.size(), order.size()) << log;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int n = std::stoi(StemOf(order[k]).substr(1));
        EXPECT_EQ(columns[k], std::to_string(12 + n)) << log;
    }

    // Each file's Lua is what a run of that file alone writes.
    for (const std::string& path : order) {
        TempDir alone;
        TempDir::WriteFile(alone / "config.ini", QuietConfig());
        const RunResult single = RunTarvelin(alone.Path(), {dir / ("in/" + NameOf(path)), "one.lua"});
        ASSERT_EQ(single.exitCode, 0) << single.out;
        EXPECT_EQ(TempDir::ReadFile(dir / ("out/" + LuaOf(path))), TempDir::ReadFile(alone / "one.lua")) << path;
    }
}

// A large file is parsed in pieces on threads of its own: its warnings, of
// its first and its last piece, still come between those of the files
// before and after it, with their lines in the file.
TEST(FolderRun, ALargeFilesPiecesKeepItsWarningsInPlace) {
    TempDir dir;
    TempDir::WriteFile(dir / "config.ini", QuietConfig());
    fs::create_directory(dir / "in");
    std::string large = WarningScript(2);
    for (int f = 0; f < 4000; ++f)
        large += "function G" + std::to_string(f) + " takes integer a returns integer\n    local integer b = a * " +
                 std::to_string(f) + "\n    return b / 2\nendfunction\n";
    large += WarningScript(3);
    TempDir::WriteFile(dir / "in/s1.j", WarningScript(1));
    TempDir::WriteFile(dir / "in/s2.j", large);
    TempDir::WriteFile(dir / "in/s3.j", WarningScript(4));

    const RunResult run = RunTarvelin(dir.Path(), {"in", "out"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string log = TempDir::ReadFile(dir / "tarvelin.log");
    const std::regex warning("no array has been declared\\. \\( ([0-9]+) : ([0-9]+) \\)");
    std::vector<std::string> places;
    for (std::sregex_iterator it(log.begin(), log.end(), warning), end; it != end; ++it)
        places.push_back((*it)[1].str() + ":" + (*it)[2].str());
    const std::vector<std::string> order = ParsedInOrder(run.out, 3);
    ASSERT_EQ(order.size(), 3u) << run.out;
    std::vector<std::string> expected;
    for (const std::string& path : order) {
        if (StemOf(path) == "s1") expected.push_back("2:13");
        if (StemOf(path) == "s2") expected.insert(expected.end(), {"2:14", "16005:15"});
        if (StemOf(path) == "s3") expected.push_back("2:16");
    }
    EXPECT_EQ(places, expected) << log;

    TempDir alone;
    TempDir::WriteFile(alone / "config.ini", QuietConfig());
    const RunResult single = RunTarvelin(alone.Path(), {dir / "in/s2.j", "one.lua"});
    ASSERT_EQ(single.exitCode, 0) << single.out;
    EXPECT_EQ(TempDir::ReadFile(dir / "out/s2.lua"), TempDir::ReadFile(alone / "one.lua"));
}

// The threads read the files first: one that uses vJass makes the files go
// through the stage one after another, each knowing what the others
// define, whatever the order of the folder.
TEST(FolderRun, AFileThatUsesVJassMakesTheFilesKnowWhatTheOthersDefine) {
    TempDir dir;
    TempDir::WriteFile(dir / "config.ini", QuietConfig());
    fs::create_directory(dir / "in");
    TempDir::WriteFile(dir / "in/a.j", "//! textmacro Twice takes NAME\nfunction $NAME$Twice takes integer x returns "
                                       "integer\n    return x * 2\nendfunction\n//! endtextmacro\n");
    TempDir::WriteFile(dir / "in/b.j", WarningScript(1));
    TempDir::WriteFile(dir / "in/c.j", "//! runtextmacro Twice(\"Num\")\n");

    const RunResult run = RunTarvelin(dir.Path(), {"in", "out"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(TempDir::ReadFile(dir / "out/c.lua").find("function NumTwice(x)"), std::string::npos)
        << TempDir::ReadFile(dir / "out/c.lua");
    EXPECT_NE(TempDir::ReadFile(dir / "tarvelin.log").find("no array has been declared"), std::string::npos);
}

TEST(FolderRun, TheFirstErrorEndsTheRunAtItsFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    TempDir::WriteFile(dir / "config.ini", QuietConfig());
    fs::create_directory(dir / "in");
    for (int n = 1; n <= kFiles; ++n) {
        // Files 3 and 5 declare a global twice, which stops their translation.
        const bool fails = n == 3 || n == 5;
        TempDir::WriteFile(dir / ("in/s" + std::to_string(n) + ".j"),
                           fails ? "globals\ninteger x = 1\ninteger x = 2\nendglobals\n" : WarningScript(n));
    }

    const RunResult run = RunTarvelin(dir.Path(), {"in", "out"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    const std::vector<std::string> order = ParsedInOrder(run.out, kFiles);
    ASSERT_FALSE(order.empty()) << run.out;
    // The console ends at the first failing file, with its error.
    const std::string failed = order.back();
    EXPECT_TRUE(failed.find("s3.j") != std::string::npos || failed.find("s5.j") != std::string::npos) << run.out;
    EXPECT_NE(run.out.find(failed + " ...\nError: "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Done!"), std::string::npos) << run.out;

    // Lua for the files before it, nothing for it and the files after it,
    // and no temporary file of the files translated ahead.
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(dir / "out")) written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    std::vector<std::string> expected;
    for (std::size_t k = 0; k + 1 < order.size(); ++k) expected.push_back(LuaOf(order[k]));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
}

}  // namespace

// Start-up of the real program: title, config.ini, log, exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../unit/TempDir.h"
#include "RunTarvelin.h"

namespace {

// Runs the program in temporary folders that differ in what config.ini, tarvelin.log and the
// permissions look like, then compares the printed text, the exit code and the files left behind.
// Most comparisons are exact, so a change to a message, a default or a line end shows up here. The
// text below is what a run must write when the folder has no config.ini, and LogLines cuts the log
// into entries for the checks on single lines.
const char* kDefaultConfig =
    "[Pathes]\r\nInput=\"\"\r\nOutput=\"\"\r\n\r\n[Settings]\r\nClearLogsOnNewTranslate=FALSE\r\n"
    "ConvertRawCodes=FALSE\r\nDoNotIncrementArrayIndexConstants=TRUE\r\nIgnoreComments=FALSE\r\n"
    "LogLevel=0\r\nOutputLanguage=\"Lua\"\r\nOutputNewLineType=\"CRLF\"\r\nStrictMode=FALSE\r\n"
    "UseEmmyDocAnnotations=TRUE\r\n";

// Splits at CRLF without adding an empty entry after the last one: "a\r\nb\r\n" gives "a" and "b".
// The checks that count back from the end of the log rely on this.
std::vector<std::string> LogLines(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find("\r\n", start);
        if (end == std::string::npos) end = log.size();
        lines.push_back(log.substr(start, end - start));
        // For a last line without CRLF, end is the log's size, so start moves past it and the loop
        // stops.
        start = end + 2;
    }
    return lines;
}

TEST(Startup, WritesTitleDefaultConfigAndLog) {
    TempDir dir;
    TempDir::WriteFile(dir / "a.j", "globals\ninteger x = 5\nendglobals\n");
    RunResult run = RunTarvelin(dir.Path(), {"a.j"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.substr(0, 19), "Tarvelin v1.12 x64\n");
    EXPECT_EQ(run.out, "Tarvelin v1.12 x64\nStarting parser...\nParsing file a.j ...\nWriting code... \nDone!\n");
    EXPECT_EQ(TempDir::ReadFile(dir / "config.ini"), kDefaultConfig);
    std::vector<std::string> log = LogLines(TempDir::ReadFile(dir / "tarvelin.log"));
    // Stops the test here if the log is too short, since log[0] and log[1] are read next.
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log[0].find("[main.cpp:"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("(main)] [Info]:\tStarting Tarvelin application ( version 1.12 / x64 ) "), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("(main)] [Info]:\tConfig loaded "), std::string::npos) << log[1];
}

TEST(Startup, RewritesTheConfigItLoadedKeepingItsContent) {
    TempDir dir;
    TempDir::WriteFile(dir / "config.ini", "; mine\n[Settings]\nLogLevel = 3 ; quiet\nStrictMode=true\n");
    // The input does not exist, which shows that config.ini is rewritten even when nothing can be
    // translated.
    RunResult run = RunTarvelin(dir.Path(), {"missing.j"});
    // The full-line comment changes from ";" to "#", the spaces around "=" go, the trailing
    // comment follows a tab and LF becomes CRLF. Settings absent from the file are not added.
    EXPECT_EQ(TempDir::ReadFile(dir / "config.ini"),
              "# mine\r\n[Settings]\r\nLogLevel=3\t; quiet\r\nStrictMode=true\r\n");
    EXPECT_EQ(TempDir::ReadFile(dir / "tarvelin.log").find("Config loaded"), std::string::npos)
        << "LogLevel 3 keeps Info entries out";
}

TEST(Startup, UnsupportedLanguageEndsWithFatalLinesAndMinusOne) {
    TempDir dir;
    // Lower-case "lua" is refused although the default is "Lua", so the comparison is
    // case-sensitive.
    TempDir::WriteFile(dir / "config.ini", "[Settings]\nOutputLanguage=\"lua\"\n");
    RunResult run = RunTarvelin(dir.Path(), {"a.j"});
    // An exit status keeps only its low 8 bits, so -1 arrives as 255; the -1 in RunResult stands
    // for a killed run instead.
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_EQ(run.out, "Tarvelin v1.12 x64\nError: Error! Unsupported output language 'lua' in config file.\n");
    std::vector<std::string> log = LogLines(TempDir::ReadFile(dir / "tarvelin.log"));
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log[log.size() - 2].find("(main)] [Fatal]:\tError! Unsupported output language 'lua' in config file. "),
              std::string::npos);
    EXPECT_NE(log.back().find("(main)] [Fatal]:\tExiting with fatal error. "), std::string::npos);
}

TEST(Startup, ExitCodesOfConsoleTranslations) {
    TempDir dir;
    RunResult missing = RunTarvelin(dir.Path(), {"missing.j"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("Error: Input file does not exists.\n"), std::string::npos);
    EXPECT_EQ(missing.out.find("Done!"), std::string::npos);
    RunResult help = RunTarvelin(dir.Path(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: tarvelin INPUT [OUTPUT]"), std::string::npos);
    RunResult version = RunTarvelin(dir.Path(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "Tarvelin v1.12 x64\n");
}

TEST(Startup, ReadOnlyWorkingDirectoryStillTranslatesWithDefaults) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores permission bits";
    // The input and output live in dir, so only the working directory lacks write access.
    TempDir dir, work;
    TempDir::WriteFile(dir / "a.j", "globals\ninteger x = 5\nendglobals\n");
    // Read and execute still let the child process change into the folder; without write it cannot
    // create files there. TempDir restores the permissions before removing it.
    std::filesystem::permissions(work.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    RunResult run = RunTarvelin(work.Path(), {dir / "a.j", dir / "a.lua"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.err.find("cannot create tarvelin.log"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "a.lua"));
}

TEST(Startup, LogPathThatIsADirectoryDoesNotStopTheRun) {
    TempDir dir;
    // A directory under each of these names keeps the program from opening them as files, whoever
    // runs the test.
    std::filesystem::create_directory(dir / "tarvelin.log");
    std::filesystem::create_directory(dir / "config.ini");
    TempDir::WriteFile(dir / "a.j", "globals\ninteger x = 5\nendglobals\n");
    RunResult run = RunTarvelin(dir.Path(), {"a.j"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Both names are blocked, yet standard error must hold exactly one line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "said once: " << run.err;
    EXPECT_EQ(TempDir::ReadFile(dir / "a.lua"), "\r\nx = 5\t---@type integer\t\r\n");
}

}  // namespace

// The Windows platform layer on the Windows API itself (run under Wine):
// the open modes and the share mode of the sink's files, the write-through
// flag, directory creation and listing, time, and the program's own
// splitting of the real command line that GetCommandLineA returns.
#include <windows.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Entry.h"
#include "platform/Platform.h"
#include "support/Logger.h"
#include "support/OutputInterface.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary folder, removed after.
class ScratchDir {
public:
    // The process id and the counter together keep names apart, between test processes running at
    // once and between fixtures in one process: the third object in process 812 gets
    // "tarvelin-win-812-2". The counter is static, so it runs on from test to test.
    ScratchDir() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("tarvelin-win-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++));
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the process. Windows refuses to delete a file held open without delete sharing, so
        // declare the ScratchDir before any sink, handle or logger on its files: locals are
        // destroyed in reverse order, which closes those first.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // The name is appended as written, so separators inside it, "\\" or "/", reach the platform
    // functions unchanged. The path tests depend on this.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

// A file that cannot be opened gives an empty string, just as an empty file does. Binary mode
// keeps "\r\n" as two bytes.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream closes when the function returns, so the bytes are in the file before the caller
// opens it again. The string's own length counts, so zero bytes inside the text are written too.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Writes through a sink of the given open mode and returns the file's bytes
// after the sink let go of it.
std::string WriteWithMode(const std::string& path, int mode, const std::string& text) {
    // A refused open leaves OpenFile as an exception, which ends the calling test instead of
    // returning some text that could be mistaken for file contents.
    OutputInterface sink(OutputInterface::NewLineLF, mode);
    sink.OpenFile(path);
    sink.Write(text);
    sink.ReleaseFile();
    return ReadAll(path);
}

TEST(WindowsSink, OpenModesCreateTruncateOrKeep) {
    ScratchDir dir;
    const std::string file = dir / "out.txt";
    struct Case {
        const char* name;
        int mode;
        bool existsBefore;
        std::string expected;
    };
    // The old content is "123456" and the new text "ab". A truncating mode leaves just "ab"; a
    // keeping mode overwrites the first two bytes and leaves "3456" behind them, hence "ab3456".
    const Case cases[] = {
        {"create over an existing file truncates", OutputInterface::ModeCreate, true, "ab"},
        {"create makes a missing file", OutputInterface::ModeCreate, false, "ab"},
        {"open-or-create keeps the rest of an existing file", OutputInterface::ModeOpenOrCreate, true, "ab3456"},
        {"open-or-create makes a missing file", OutputInterface::ModeOpenOrCreate, false, "ab"},
        {"open-existing writes from the first byte", OutputInterface::ModeOpenExisting, true, "ab3456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a known state. Removing a file that is not there is no error, so
        // the first round needs no special treatment.
        fs::remove(file);
        if (c.existsBefore) WriteText(file, "123456");
        EXPECT_EQ(WriteWithMode(file, c.mode, "ab"), c.expected);
    }
}

TEST(WindowsSink, OpenFailuresNameTheReason) {
    ScratchDir dir;
    struct Case {
        std::string path;
        int mode;
        std::string message;
    };
    const std::string missingDir = dir / "no such dir\\out.lua";
    // In the expected messages "/" binds tighter than "+", so the directory and name are joined to
    // a full path before the text around them is added. Opening a directory as an existing file is
    // expected to give the same message as a missing file.
    const Case cases[] = {
        {dir / "missing.txt", OutputInterface::ModeOpenExisting,
         "OutputInterface::OutputInterface: File does not exists"},
        {dir.Path(), OutputInterface::ModeOpenExisting, "OutputInterface::OutputInterface: File does not exists"},
        {missingDir, OutputInterface::ModeCreate,
         "OutputInterface::OutputInterface: Cannot open file " + missingDir + " for writing."},
        {dir / "x.txt", 7, "OutputInterface::OutputInterface: Cannot open file " + dir / "x.txt" + " for writing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        OutputInterface sink(OutputInterface::NewLineLF, c.mode);
        try {
            sink.OpenFile(c.path);
            // This failure is not fatal, so the remaining cases still run. An exception of another
            // type is not caught here and ends the test.
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A refused open of a missing file must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(dir / "missing.txt"));
}

TEST(WindowsSink, ASecondWriterIsRefusedAReaderIsNot) {
    ScratchDir dir;
    const std::string file = dir / "tarvelin.log";
    // This handle has to stay open through all the refusals below, since they come from its share
    // mode.
    auto first = platform::OpenForWriting(file, platform::CreateRule::CreateAlways, true);
    ASSERT_TRUE(first);
    EXPECT_FALSE(platform::OpenForWriting(file, platform::CreateRule::OpenExisting, false));
    EXPECT_FALSE(platform::OpenForWriting(file, platform::CreateRule::CreateAlways, true));
    ASSERT_TRUE(platform::WriteAll(*first, "line\r\n", 6));
    std::string seen;
    EXPECT_TRUE(platform::ReadWholeFile(file, seen));
    EXPECT_EQ(seen, "line\r\n");

    // The same through the logger: a second log on the same file cannot open.
    _____LOGGER::Logger second;
    EXPECT_FALSE(second.Open(file));
    // Letting go of the first handle is the one change between the two Open calls, so the success
    // that follows shows that the refusal came from sharing. It also shows that a logger can be
    // opened after a failed try.
    first.reset();
    EXPECT_TRUE(second.Open(file));
}

// The handle's own mode, as the kernel keeps it: FILE_WRITE_THROUGH is set
// exactly when the sink asked for write-through.
ULONG HandleMode(const platform::FileHandle& file) {
    struct ModeInformation {
        ULONG mode;
    } information{};
    IO_STATUS_BLOCK status{};
    const auto modeInformationClass = static_cast<FILE_INFORMATION_CLASS>(16);  // FileModeInformation
    NTSTATUS result = ::NtQueryInformationFile(reinterpret_cast<HANDLE>(file.Native()), &status, &information,
                                               sizeof information, modeInformationClass);
    // Zero is the success status. The structure starts zeroed, so a failed query could look like a
    // handle without flags, and the buffered case would pass unnoticed without this check.
    EXPECT_EQ(result, 0) << "NtQueryInformationFile";
    return information.mode;
}

TEST(WindowsSink, WriteThroughFlagReachesTheHandle) {
    ScratchDir dir;
    constexpr ULONG kWriteThrough = 0x00000002;  // FILE_WRITE_THROUGH
    for (bool writeThrough : {true, false}) {
        SCOPED_TRACE(writeThrough ? "write-through" : "buffered");
        // The handle closes at the end of each round. If it lived on, the second round would be
        // refused as a second writer on the same file.
        auto file = platform::OpenForWriting(dir / "f.txt", platform::CreateRule::CreateAlways, writeThrough);
        ASSERT_TRUE(file);
        // Other mode bits may be set as well, so just this one is masked out: 0x22 & 0x02 is not
        // zero, 0x20 & 0x02 is.
        EXPECT_EQ((HandleMode(*file) & kWriteThrough) != 0, writeThrough);
    }
}

TEST(WindowsFiles, ReadingAndReplacing) {
    ScratchDir dir;
    // The length is given because the text holds a zero byte; without it the string would end
    // after "a". The seven bytes also cover a line break and values above 0x7f, which must come
    // through untranslated.
    const std::string bytes("a\0b\r\n\x80\xff", 7);
    WriteText(dir / "in.j", bytes);
    auto file = platform::OpenForReading(dir / "in.j");
    ASSERT_TRUE(file);
    EXPECT_EQ(platform::FileSize(*file), 7);
    char buffer[16];
    EXPECT_EQ(platform::ReadSome(*file, buffer, sizeof buffer), 7);
    EXPECT_EQ(std::string(buffer, 7), bytes);
    // Zero means the end of the file: the first read asked for 16 bytes and already got all 7.
    EXPECT_EQ(platform::ReadSome(*file, buffer, sizeof buffer), 0);
    EXPECT_FALSE(platform::OpenForReading(dir / "none.j"));

    // The finished temporary file replaces the target, which may exist.
    WriteText(dir / "out.lua", "old");
    WriteText(dir / "new.tmp", "new");
    EXPECT_TRUE(platform::RenameReplace(dir / "new.tmp", dir / "out.lua"));
    EXPECT_EQ(ReadAll(dir / "out.lua"), "new");
    EXPECT_FALSE(fs::exists(dir / "new.tmp"));
    EXPECT_FALSE(platform::RenameReplace(dir / "gone.tmp", dir / "out.lua"));
}

TEST(WindowsFiles, PathTypes) {
    ScratchDir dir;
    WriteText(dir / "a.j", "x");
    struct Case {
        std::string path;
        platform::PathType type;
    };
    // A trailing separator of either kind must not hide a directory, and an empty path counts as
    // missing, not as the working directory.
    const Case cases[] = {
        {dir / "a.j", platform::PathType::Regular},
        {dir.Path(), platform::PathType::Directory},
        {dir.Path() + "\\", platform::PathType::Directory},
        {dir.Path() + "/", platform::PathType::Directory},
        {dir / "b.j", platform::PathType::Missing},
        {"", platform::PathType::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::StatPath(c.path), c.type);
    }
}

TEST(WindowsDirectories, CreatesEveryMissingParent) {
    ScratchDir dir;
    // The cases share no first folder, so each one starts with all its parents missing. The last
    // mixes both separators and ends in one: it needs m, then n, then o.
    const std::string cases[] = {dir / "x\\y\\z", dir / "p/q/r", dir / "m\\n/o\\"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(platform::CreateDirectories(path));
        EXPECT_EQ(platform::StatPath(path), platform::PathType::Directory);
        EXPECT_TRUE(platform::CreateDirectories(path)) << "an existing directory is no failure";
    }
    // A regular file in the place of a parent cannot hold a folder, so creation has to report
    // failure.
    WriteText(dir / "file", "x");
    EXPECT_FALSE(platform::CreateDirectories(dir / "file\\sub"));
    EXPECT_FALSE(platform::CreateDirectories(""));

    // A relative path resolves against the working directory.
    const fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    EXPECT_TRUE(platform::CreateDirectories("rel\\a\\b"));
    fs::current_path(before);
    EXPECT_EQ(platform::StatPath(dir / "rel\\a\\b"), platform::PathType::Directory);
}

TEST(WindowsDirectories, ListsEntriesWithoutDotEntries) {
    ScratchDir dir;
    for (const char* name : {"A.J", "b.TXT", "c.lua", "with space.j"}) WriteText(dir / name, "x");
    fs::create_directory(dir / "d.j");
    for (const std::string& path : {dir.Path(), dir.Path() + "\\", dir.Path() + "/"}) {
        SCOPED_TRACE(path);
        // The old entry must be gone afterwards: the listing replaces the vector's contents and
        // does not append to them.
        std::vector<std::string> names{"left over"};
        ASSERT_TRUE(platform::ListDirectory(path, names));
        // The order of the listing is not part of what is tested. Sorting goes by byte value, so
        // the capital "A.J" comes first.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"A.J", "b.TXT", "c.lua", "d.j", "with space.j"}));
    }
    std::vector<std::string> names;
    EXPECT_FALSE(platform::ListDirectory(dir / "missing", names));
    fs::create_directory(dir / "empty");
    // An empty directory succeeds with no names, which keeps it distinct from a missing one, where
    // the call returns false.
    EXPECT_TRUE(platform::ListDirectory(dir / "empty", names));
    EXPECT_TRUE(names.empty());
}

TEST(WindowsTime, UtcBrokenDown) {
    struct Case {
        std::time_t when;
        int year, month, day, hour, minute, second;
    };
    // The last row is a leap day in a century year: 951782400 / 86400 is day 11016, and 2000 began
    // on day 10957, so 59 days have passed, 31 of January and 28 of February, giving 29 February.
    const Case cases[] = {
        {0, 1970, 1, 1, 0, 0, 0},
        {1614963849, 2021, 3, 5, 17, 4, 9},
        {951782400, 2000, 2, 29, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const std::tm utc = platform::UtcTime(c.when);
        // The tm structure counts years from 1900 and months from 0, so March 2021 is held as 121
        // and 2.
        EXPECT_EQ(utc.tm_year + 1900, c.year);
        EXPECT_EQ(utc.tm_mon + 1, c.month);
        EXPECT_EQ(utc.tm_mday, c.day);
        EXPECT_EQ(utc.tm_hour, c.hour);
        EXPECT_EQ(utc.tm_min, c.minute);
        EXPECT_EQ(utc.tm_sec, c.second);
    }
}

// The child mode of this test program: writes the arguments that the
// program's splitter makes of the real command line, one per line, to the
// file named by the environment, and ends.
bool RunAsChild() {
    char target[MAX_PATH * 2];
    // Zero comes back when the variable is not set, which is the ordinary test run; main then goes
    // on to the tests.
    if (::GetEnvironmentVariableA("TARVELIN_ARGS_FILE", target, sizeof target) == 0) return false;
    std::string raw;
    if (!platform::RawCommandLine(raw)) return false;
    std::ofstream out(target, std::ios::binary);
    // The brackets make empty arguments and blanks at the edges visible: an empty argument is
    // written as "[]".
    for (const std::string& arg : SplitCommandLine(raw)) out << "[" << arg << "]\n";
    return true;
}

std::string ThisProgram() {
    char path[MAX_PATH * 2];
    DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length);
}

// Starts a copy of this program, in a folder whose name has blanks, with the
// given text after the program path; returns what the child wrote.
std::string ChildArguments(const ScratchDir& dir, const std::string& programText, const std::string& rest) {
    const std::string output = dir / "args.txt";
    // Removing the last result keeps a child that writes nothing from passing on the output of the
    // case before; the result is then an empty string.
    fs::remove(output);
    ::SetEnvironmentVariableA("TARVELIN_ARGS_FILE", output.c_str());
    std::string commandLine = programText + rest;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const std::string program = dir / "a folder\\tests copy.exe";
    // The program is named separately from the command line, so the quoting under test does not
    // decide which file starts. The null environment lets the child inherit this process's
    // variables, so the output path has to be set before this call; it is cleared afterwards. The
    // command line is passed through data() because the parameter is not const.
    BOOL started = ::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    nullptr, &startup, &process);
    ::SetEnvironmentVariableA("TARVELIN_ARGS_FILE", nullptr);
    // This text can match no expected result, since those all begin with "[".
    if (!started) return "not started";
    ::WaitForSingleObject(process.hProcess, 60000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return ReadAll(output);
}

TEST(WindowsCommandLine, SplitsTheRealCommandLine) {
    ScratchDir dir;
    fs::create_directories(dir / "a folder");
    fs::copy_file(ThisProgram(), dir / "a folder\\tests copy.exe");
    const std::string program = dir / "a folder\\tests copy.exe";
    // The path contains blanks, so without quotes it would split at "a folder". The expected
    // results hold it without the quotes, as the first argument.
    const std::string quoted = "\"" + program + "\"";
    struct Case {
        const char* name;
        std::string rest;
        std::string expected;
    };
    // Quotes switch blanks between separating and literal and are themselves dropped, so a"b c"d
    // becomes "ab cd". The backslash row differs from the usual C runtime rules, where \" is a
    // literal quote: here the quote closes, giving "C:\maps\" and then "x".
    const Case cases[] = {
        {"quoted program path with blanks, one input", " maps\\war3map.j",
         "[" + program + "]\n[maps\\war3map.j]\n"},
        {"two words in quotes are one argument", " \"C:\\my maps\\a b.j\" out dir",
         "[" + program + "]\n[C:\\my maps\\a b.j]\n[out]\n[dir]\n"},
        {"empty quotes give an empty input path", " \"\" out.lua", "[" + program + "]\n[]\n[out.lua]\n"},
        {"no escape character: a backslash before a quote stays", " \"C:\\maps\\\" x",
         "[" + program + "]\n[C:\\maps\\]\n[x]\n"},
        {"touching quoted and unquoted parts join", " a\"b c\"d", "[" + program + "]\n[ab cd]\n"},
        {"runs of blanks and tabs give no empty arguments", "   a \t\t b  ", "[" + program + "]\n[a]\n[b]\n"},
        {"an unclosed quote runs to the end", " \"a b", "[" + program + "]\n[a b]\n"},
        {"no arguments", "", "[" + program + "]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChildArguments(dir, quoted, c.rest), c.expected);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // This has to come before the tests: the child is a copy of this same program, and without the
    // early return it would run the whole suite itself.
    if (RunAsChild()) return 0;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

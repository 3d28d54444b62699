// The Windows platform layer on the Windows API itself (run under Wine):
// the open modes and the share mode of the sink's files, the write-through
// flag, directory creation and listing, time, the UTF-8 and UTF-16
// conversions with paths in any language and of any length, the console
// rule, and the program's own splitting of the real command line that
// GetCommandLineW returns.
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
#include "platform/windows/WideText.h"
#include "support/Logger.h"
#include "support/OutputInterface.h"

namespace {

namespace fs = std::filesystem;
using platform::windows::IsUtf8;
using platform::windows::Narrow;
using platform::windows::SystemPath;
using platform::windows::Widen;

// A path of the program (UTF-8) as the C++ library's path, to check what
// the platform layer did by other means than its own.
fs::path U8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

std::wstring ThisProgramW() {
    wchar_t path[MAX_PATH * 2];
    DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    return std::wstring(path, length);
}

// Removes a folder with everything in it, by the wide calls on the long
// form of its path (the C++ library stops at MAX_PATH).
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(folder + L"\\" + name);
            else ::DeleteFileW((folder + L"\\" + name).c_str());
        } while (::FindNextFileW(find, &entry));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.c_str());
}

// A fresh directory under the system's temporary folder, removed after.
class ScratchDir {
public:
    // A name no earlier run left behind (Wine gives out process ids again).
    ScratchDir() {
        static std::atomic<int> counter{0};
        do {
            path_ = fs::temp_directory_path() /
                    ("tarvelin-win-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++));
        } while (!fs::create_directory(path_));
    }
    ~ScratchDir() { RemoveTree(L"\\\\?\\" + fs::absolute(path_).wstring()); }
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

// A scratch file appends every write, reads by offset whatever was read
// before, and is gone once closed.
TEST(WindowsFiles, ScratchFilesAppendReadByOffsetAndVanish) {
    ScratchDir dir;
    const std::wstring folder = platform::windows::Widen(dir.Path() + "\\");
    wchar_t saved[MAX_PATH + 1] = {};
    const bool hadTmp = ::GetEnvironmentVariableW(L"TMP", saved, MAX_PATH + 1) > 0;
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TMP", folder.c_str()));
    {
        auto file = platform::OpenScratchFile();
        ASSERT_TRUE(file);
        ASSERT_TRUE(platform::WriteAll(*file, "hello ", 6));
        char buffer[16];
        EXPECT_EQ(platform::ReadAt(*file, buffer, 3, 1), 3);
        EXPECT_EQ(std::string(buffer, 3), "ell");
        ASSERT_TRUE(platform::WriteAll(*file, "world", 5));
        EXPECT_EQ(platform::ReadAt(*file, buffer, sizeof buffer, 0), 11);
        EXPECT_EQ(std::string(buffer, 11), "hello world");
        EXPECT_EQ(platform::ReadAt(*file, buffer, sizeof buffer, 11), 0);
    }
    ::SetEnvironmentVariableW(L"TMP", hadTmp ? saved : nullptr);
    EXPECT_TRUE(fs::is_empty(dir.Path()));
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

TEST(WideText, NamesRoundTripThroughUtf8) {
    struct Case {
        const char* name;
        std::wstring wide;
        std::string utf8;  // empty where the form is checked by the round trip only
    };
    const Case cases[] = {
        {"empty", L"", ""},
        {"ASCII", L"maps\\war3map.j", "maps\\war3map.j"},
        {"Cyrillic", L"\u043a\u0430\u0440\u0442\u0430.j", reinterpret_cast<const char*>(u8"карта.j")},
        {"Chinese", L"\u5730\u56fe.j", reinterpret_cast<const char*>(u8"地图.j")},
        {"outside the BMP (a surrogate pair)", L"\U0001F5FA.j", reinterpret_cast<const char*>(u8"\U0001F5FA.j")},
        {"a high surrogate alone", std::wstring(L"a") + wchar_t(0xD800) + L"b", "a\xED\xA0\x80" "b"},
        {"a low surrogate alone", std::wstring(1, wchar_t(0xDFFF)), "\xED\xBF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string narrow = Narrow(c.wide);
        EXPECT_EQ(narrow, c.utf8);
        EXPECT_TRUE(IsUtf8(narrow));
        EXPECT_EQ(Widen(narrow), c.wide);
    }
}

TEST(WideText, BytesThatAreNoUtf8AreReadInTheSystemCodePage) {
    const std::string cases[] = {
        "caf\xE9.j",          // a Latin-1 letter alone
        "\xC0\xAF",           // an overlong "/"
        "\xE5\x9C",           // a sequence cut short
        "\xF4\x90\x80\x80",   // above U+10FFFF
        "\x80" "abc",         // a continuation byte first
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(IsUtf8(bytes));
        wchar_t expected[64] = {};
        const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), expected, 64);
        EXPECT_EQ(Widen(bytes), std::wstring(expected, static_cast<std::size_t>(length)));
    }
}

// A path made of a few long folders, longer than MAX_PATH in all.
std::string LongRelativePath() {
    std::string path;
    for (int level = 0; level < 4; ++level)
        path += reinterpret_cast<const char*>(u8"очень длинная папка 地图文件夹 ") + std::to_string(level) +
                std::string(40, 'x') + "\\";
    return path;
}

TEST(WideText, OnlyLongPathsTakeTheLongForm) {
    const std::wstring here = fs::current_path().wstring();
    struct Case {
        const char* name;
        std::string path;
        std::wstring expected;
    };
    const std::string longPath = LongRelativePath() + "a.j";
    std::wstring longFull = here + L"\\" + Widen(longPath);
    const Case cases[] = {
        {"a short relative path stays as written", "maps/a.j", L"maps/a.j"},
        {"a short path in any language too", reinterpret_cast<const char*>(u8"карты\\地图.j"),
         L"\u043a\u0430\u0440\u0442\u044b\\\u5730\u56fe.j"},
        {"a device stays a device", "NUL", L"NUL"},
        {"the long form stays as it is", "\\\\?\\C:\\x", L"\\\\?\\C:\\x"},
        {"a long relative path becomes full and prefixed", longPath, L"\\\\?\\" + longFull},
        {"a long path's slashes become backslashes", "C:/" + longPath.substr(0, 200) + "/" + longPath,
         L"\\\\?\\C:\\" + Widen(longPath.substr(0, 200)) + L"\\" + Widen(longPath)},
        {"a long share path takes the UNC form", "\\\\server\\share\\" + longPath,
         L"\\\\?\\UNC\\server\\share\\" + Widen(longPath)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SystemPath(c.path), c.expected);
    }
}

// Folders and files named in Cyrillic, in Chinese and with blanks, and
// paths longer than MAX_PATH: each file call of the layer reaches the very
// name, as the C++ library sees it through its own wide calls.
TEST(WindowsUnicodePaths, EveryFileCallTakesAnyName) {
    ScratchDir dir;
    const std::string names[] = {
        reinterpret_cast<const char*>(u8"карты\\карта.j"),
        reinterpret_cast<const char*>(u8"地图\\地图 脚本.j"),
        "my maps\\war3 map.j",
        LongRelativePath() + reinterpret_cast<const char*>(u8"сценарий.j"),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = dir.Path() + "\\" + name;
        const std::string folder = path.substr(0, path.rfind('\\'));
        EXPECT_EQ(platform::StatPath(folder), platform::PathType::Missing);
        ASSERT_TRUE(platform::CreateDirectories(folder));
        EXPECT_TRUE(fs::is_directory(U8(folder)));
        EXPECT_EQ(platform::StatPath(folder), platform::PathType::Directory);

        auto file = platform::OpenForWriting(path, platform::CreateRule::CreateAlways, false);
        ASSERT_TRUE(file);
        ASSERT_TRUE(platform::WriteAll(*file, "bytes", 5));
        file.reset();
        EXPECT_TRUE(fs::is_regular_file(U8(path)));
        EXPECT_EQ(platform::StatPath(path), platform::PathType::Regular);
        std::string read;
        EXPECT_TRUE(platform::ReadWholeFile(path, read));
        EXPECT_EQ(read, "bytes");

        std::vector<std::string> listed;
        ASSERT_TRUE(platform::ListDirectory(folder, listed));
        EXPECT_EQ(listed, std::vector<std::string>{name.substr(name.rfind('\\') + 1)});

        // Replacing through a temporary sibling, as every Lua file is written.
        const std::string temporary = platform::TemporarySibling(path);
        EXPECT_TRUE(IsUtf8(temporary));
        auto next = platform::OpenForWriting(temporary, platform::CreateRule::CreateAlways, false, true);
        ASSERT_TRUE(next);
        ASSERT_TRUE(platform::WriteAll(*next, "new", 3));
        next.reset();
        EXPECT_TRUE(platform::RenameReplace(temporary, path));
        EXPECT_TRUE(platform::ReadWholeFile(path, read));
        EXPECT_EQ(read, "new");
        platform::RemoveFile(path);
        EXPECT_FALSE(fs::exists(U8(path)));
    }
}

TEST(WindowsUnicodePaths, NamesTheSystemListsComeBackUnchanged) {
    ScratchDir dir;
    // Made by the system's own wide calls. NTFS also takes a lone surrogate;
    // a file system that cannot hold one (Wine's, on a Unix one) refuses it,
    // and the conversion alone shows its round trip (WideText above).
    struct Name {
        std::wstring name;
        bool everywhere;
    };
    const Name names[] = {{L"\u043a\u0430\u0440\u0442\u0430.j", true},
                          {L"\u5730\u56fe \u811a\u672c.j", true},
                          {std::wstring(L"odd") + wchar_t(0xD801) + L".j", false}};
    const std::wstring folder = fs::path(dir.Path()).wstring();
    std::vector<std::wstring> made;
    for (const Name& n : names) {
        HANDLE file = ::CreateFileW((folder + L"\\" + n.name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            EXPECT_FALSE(n.everywhere) << "cannot make " << Narrow(n.name);
            continue;
        }
        ::CloseHandle(file);
        made.push_back(n.name);
    }
    std::vector<std::string> listed;
    ASSERT_TRUE(platform::ListDirectory(dir.Path(), listed));
    std::vector<std::wstring> seen;
    for (const std::string& name : listed) {
        SCOPED_TRACE(name);
        seen.push_back(Widen(name));
        EXPECT_EQ(platform::StatPath(dir.Path() + "\\" + name), platform::PathType::Regular);
    }
    std::sort(made.begin(), made.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, made);
}

// A console process of its own: the only one attached hides it, a second
// process attached (a shell that started the program) keeps it shown.
TEST(WindowsConsole, HiddenOnlyWhenOwnedAlone) {
    ::FreeConsole();
    EXPECT_FALSE(platform::HideConsole()) << "no console at all: nothing to hide";
    ASSERT_TRUE(::AllocConsole());
    EXPECT_TRUE(platform::HideConsole()) << "a console of this process alone";
    HWND window = ::GetConsoleWindow();
    if (window) {
        EXPECT_FALSE(::IsWindowVisible(window));
    }

    // A second process on the same console: a copy of this program that
    // waits until its input ends.
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    ::SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = readEnd;
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + ThisProgramW() + L"\" --wait-for-input";
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                 &process));
    ::CloseHandle(readEnd);
    // The copy is attached once it runs; its console process list says so.
    DWORD attached[4];
    for (int wait = 0; wait < 500 && ::GetConsoleProcessList(attached, 4) < 2; ++wait) ::Sleep(20);
    if (window) ::ShowWindow(window, SW_SHOW);
    EXPECT_FALSE(platform::HideConsole()) << "a console shared with another process";
    if (window) {
        EXPECT_TRUE(::IsWindowVisible(window));
    }
    ::CloseHandle(writeEnd);
    ::WaitForSingleObject(process.hProcess, 30000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::FreeConsole();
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


// The copy of this program that the command-line cases start: in a folder
// whose name has blanks and Cyrillic letters, under a Chinese name.
const char* kCopyName = reinterpret_cast<const char*>(u8"a folder карты\\tests 测试 copy.exe");

// Starts that copy with the given text after the program path; returns what
// the child wrote.
std::string ChildArguments(const ScratchDir& dir, const std::string& programText, const std::string& rest) {
    const std::string output = dir / "args.txt";
    fs::remove(output);
    ::SetEnvironmentVariableA("TARVELIN_ARGS_FILE", output.c_str());
    std::wstring commandLine = Widen(programText + rest);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const std::wstring program = Widen(dir.Path() + "\\" + kCopyName);
    BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    nullptr, &startup, &process);
    ::SetEnvironmentVariableA("TARVELIN_ARGS_FILE", nullptr);
    if (!started) return "not started";
    ::WaitForSingleObject(process.hProcess, 60000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return ReadAll(output);
}

TEST(WindowsCommandLine, SplitsTheRealCommandLine) {
    ScratchDir dir;
    const std::string program = dir.Path() + "\\" + kCopyName;
    fs::create_directories(U8(program).parent_path());
    fs::copy_file(fs::path(ThisProgramW()), U8(program));
    const std::string quoted = "\"" + program + "\"";
    struct Case {
        const char* name;
        std::string rest;
        std::string expected;
    };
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
        {"paths in Cyrillic and Chinese, quoted with blanks",
         reinterpret_cast<const char*>(u8" карты\\карта.j \"地图 文件夹\\输出.lua\""),
         "[" + program + reinterpret_cast<const char*>(u8"]\n[карты\\карта.j]\n[地图 文件夹\\输出.lua]\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChildArguments(dir, quoted, c.rest), c.expected);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (RunAsChild()) return 0;
    // The second process on a console (WindowsConsole): it stays until its
    // input ends.
    if (argc == 2 && std::string(argv[1]) == "--wait-for-input") {
        char byte;
        DWORD got = 0;
        while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &got, nullptr) && got == 1) {
        }
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

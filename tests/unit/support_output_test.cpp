// The output sink: target kinds, line ends, open modes and their errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/Platform.h"
#include "support/OutputInterface.h"
#include "TempDir.h"

namespace {

// TMPDIR, the scratch files' folder, for one test.
class ScopedTmpdir {
public:
    explicit ScopedTmpdir(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR")) saved_ = old, hadOne_ = true;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~ScopedTmpdir() {
        if (hadOne_) ::setenv("TMPDIR", saved_.c_str(), 1);
        else ::unsetenv("TMPDIR");
    }

private:
    std::string saved_;
    bool hadOne_ = false;
};

std::string ErrorOf(OutputInterface& sink, const std::string& path) {
    try {
        sink.OpenFile(path);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(OutputSink, NewLineTypesGiveTheirLineEnds) {
    const std::pair<int, const char*> cases[] = {{0, "\r"}, {1, "\n"}, {2, "\r\n"}};
    for (auto [type, expected] : cases) {
        std::string out;
        OutputInterface sink(type, OutputInterface::ModeCreate);
        sink.SetKind(OutputInterface::KindString);
        sink.SetTargetString(&out);
        sink.Write("a");
        sink.Write(sink.NewLine());
        sink.Write("");
        sink.Write("b");
        EXPECT_EQ(out, std::string("a") + expected + "b") << type;
    }
}

TEST(OutputSink, OpenModesTreatExistingFilesAsSpecified) {
    TempDir dir;
    std::string path = dir / "f.txt";
    TempDir::WriteFile(path, "0123456789");
    {
        OutputInterface sink(1, OutputInterface::ModeOpenOrCreate);
        sink.OpenFile(path);
        sink.Write("ab");
    }
    EXPECT_EQ(TempDir::ReadFile(path), "ab23456789") << "open-or-create starts at the first byte";
    {
        OutputInterface sink(1, OutputInterface::ModeOpenExisting);
        sink.OpenFile(path);
        sink.Write("X");
    }
    EXPECT_EQ(TempDir::ReadFile(path), "Xb23456789");
    {
        OutputInterface sink(1, OutputInterface::ModeCreate);
        sink.OpenFile(path);
        sink.Write("new");
    }
    EXPECT_EQ(TempDir::ReadFile(path), "new") << "create truncates";
    {
        OutputInterface sink(1, OutputInterface::ModeOpenOrCreate);
        sink.OpenFile(dir / "made.txt");
        sink.Write("m");
    }
    EXPECT_EQ(TempDir::ReadFile(dir / "made.txt"), "m");
}

TEST(OutputSink, OpenFailuresCarryTheirMessagesAndLeaveNoFile) {
    TempDir dir;
    OutputInterface existing(1, OutputInterface::ModeOpenExisting);
    EXPECT_EQ(ErrorOf(existing, dir / "missing"), "OutputInterface::OutputInterface: File does not exists");
    EXPECT_EQ(ErrorOf(existing, dir.Path()), "OutputInterface::OutputInterface: File does not exists");

    OutputInterface sink(1, OutputInterface::ModeCreate);
    sink.OpenFile(dir / "ok.txt");
    ASSERT_TRUE(sink.HasFile());
    std::string bad = dir / "no/such/dir/out.lua";
    EXPECT_EQ(ErrorOf(sink, bad), "OutputInterface::OutputInterface: Cannot open file " + bad + " for writing.");
    EXPECT_FALSE(sink.HasFile());

    OutputInterface oddMode(1, 7);
    EXPECT_EQ(ErrorOf(oddMode, dir / "x"), "OutputInterface::OutputInterface: Cannot open file " + (dir / "x") + " for writing.");
}

TEST(OutputSink, SecondWriterIsRefusedWhileReadersMayRead) {
    TempDir dir;
    std::string path = dir / "locked.txt";
    OutputInterface first(1, OutputInterface::ModeCreate);
    first.OpenFile(path);
    first.Write("data");
    EXPECT_EQ(TempDir::ReadFile(path), "data") << "write-through text is readable at once";
    OutputInterface second(1, OutputInterface::ModeOpenOrCreate);
    EXPECT_NE(ErrorOf(second, path), "");
    first.ReleaseFile();
    EXPECT_EQ(ErrorOf(second, path), "");
}

TEST(OutputSink, AtomicWritesReplaceTheTargetOnlyWhenCommitted) {
    TempDir dir;
    std::string target = dir / "out.lua";
    TempDir::WriteFile(target, "old complete text");
    OutputInterface sink(1, OutputInterface::ModeCreate);
    sink.SetWriteThrough(false);
    sink.OpenFileAtomic(target);
    sink.Write("half");
    sink.ReleaseFile();
    EXPECT_EQ(TempDir::ReadFile(target), "old complete text") << "an abandoned write leaves the old file";
    sink.OpenFileAtomic(target);
    sink.Write("new ");
    sink.Write("text");
    sink.CommitFile();
    EXPECT_EQ(TempDir::ReadFile(target), "new text");
    int files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST(OutputSink, AtomicWriteThroughALinkReplacesTheLinkedFile) {
    TempDir dir;
    TempDir::WriteFile(dir / "real.lua", "old");
    std::filesystem::create_symlink(dir / "real.lua", dir / "link.lua");
    OutputInterface sink(1, OutputInterface::ModeCreate);
    sink.OpenFileAtomic(dir / "link.lua");
    sink.Write("new");
    sink.CommitFile();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.lua"));
    EXPECT_EQ(TempDir::ReadFile(dir / "real.lua"), "new");
}

TEST(OutputSink, AtomicOpenErrorNamesTheTarget) {
    TempDir dir;
    std::string target = dir / "missing-dir/out.lua";
    OutputInterface sink(1, OutputInterface::ModeCreate);
    try {
        sink.OpenFileAtomic(target);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "OutputInterface::OutputInterface: Cannot open file " + target + " for writing.");
    }
}

// Text kept in memory while capturing reaches neither a file nor a string
// target until WriteCaptured, in order, whatever the pieces' sizes against
// the kept blocks; it can be written again, and dropping it keeps nothing.
TEST(OutputSink, CapturedTextWaitsAndReachesTheTargetInOrder) {
    TempDir dir;
    const std::string pieces[] = {"a", std::string(700000, 'b'), "c", std::string(1500000, 'd'), "", "e"};
    std::string expected;
    OutputInterface sink(1, OutputInterface::ModeCreate);
    sink.SetWriteThrough(false);
    sink.BeginCapture();
    for (int round = 0; round < 3; ++round) {
        for (const std::string& piece : pieces) {
            if (round % 2 == 0) sink.Put(piece);
            else sink.Write(piece);
            expected += piece;
        }
    }
    sink.EndCapture();
    EXPECT_EQ(sink.CapturedSize(), expected.size());

    sink.OpenFileAtomic(dir / "out.lua");
    sink.Put("head");
    sink.WriteCaptured();
    sink.Put("tail");
    sink.CommitFile();
    EXPECT_EQ(TempDir::ReadFile(dir / "out.lua"), "head" + expected + "tail");

    std::string text;
    sink.SetKind(OutputInterface::KindString);
    sink.SetTargetString(&text);
    sink.WriteCaptured();
    EXPECT_EQ(text, expected);

    sink.DropCaptured();
    EXPECT_EQ(sink.CapturedSize(), 0u);
    text.clear();
    sink.WriteCaptured();
    sink.Put("x");
    EXPECT_EQ(text, "x");
}

// A scratch file appends every write, reads by offset whatever was read
// before, and has no name in its folder.
TEST(OutputSink, ScratchFilesAppendReadByOffsetAndHaveNoName) {
    TempDir dir;
    ScopedTmpdir tmpdir(dir.Path());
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
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// Without a scratch file (its folder is missing) kept text stays in memory
// and reaches the target all the same.
TEST(OutputSink, CapturedTextWithoutAScratchFileStaysWhole) {
    TempDir dir;
    ScopedTmpdir tmpdir(dir / "missing");
    std::string expected;
    for (int i = 0; i < 300000; ++i) expected += std::to_string(i) + ",";  // about 2 MB, no two blocks alike
    OutputInterface sink(1, OutputInterface::ModeCreate);
    sink.BeginCapture();
    sink.Put(expected);
    std::string text;
    sink.SetKind(OutputInterface::KindString);
    sink.SetTargetString(&text);
    sink.WriteCaptured();
    EXPECT_EQ(text, expected);
}

}  // namespace

// Pieces handed over with Put land in the file exactly as with Write, in
// order, whatever their size against the sink's block.
TEST(OutputSink, GatheredPiecesReachTheFileInOrder) {
    TempDir dir;
    std::string expected;
    {
        OutputInterface sink(1, OutputInterface::ModeCreate);
        sink.SetWriteThrough(false);
        sink.OpenFile(dir / "out.lua");
        const std::string pieces[] = {"a", std::string(700000, 'b'), "c", std::string(1500000, 'd'), "", "e"};
        for (int round = 0; round < 3; ++round) {
            for (const std::string& piece : pieces) {
                if (round % 2 == 0) sink.Put(piece);
                else sink.Write(piece);
                expected += piece;
            }
        }
        sink.ReleaseFile();
    }
    EXPECT_EQ(TempDir::ReadFile(dir / "out.lua"), expected);
}

// The 16-byte moves of short pieces and line ends keep only their own bytes
// wherever they fall against the end of a block, in a file's pending block
// and in kept text alike (the sink's blocks are 256 KB).
TEST(OutputSink, ShortPiecesMovedSixteenBytesAtATimeKeepOnlyTheirOwn) {
    const char sixteen[] = "0123456789abcdef";
    for (bool captured : {false, true}) {
        for (std::size_t short_of_block = 0; short_of_block <= 40; ++short_of_block) {
            TempDir dir;
            OutputInterface sink(OutputInterface::NewLineCRLF, OutputInterface::ModeCreate);
            sink.SetWriteThrough(false);
            if (captured) sink.BeginCapture();
            else sink.OpenFile(dir / "out.lua");
            std::string expected(256 * 1024 - short_of_block, 'x');
            sink.Put(expected);
            for (std::size_t size = 0; size <= 16; ++size) {
                sink.PutFromSixteen(sixteen, size);
                sink.PutNewLine();
                expected.append(sixteen, size).append("\r\n");
            }
            std::string text;
            if (captured) {
                sink.SetKind(OutputInterface::KindString);
                sink.SetTargetString(&text);
                sink.WriteCaptured();
            } else {
                sink.ReleaseFile();
                text = TempDir::ReadFile(dir / "out.lua");
            }
            EXPECT_EQ(text, expected) << captured << " " << short_of_block;
        }
    }
}

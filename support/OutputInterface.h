// The one channel through which the system writes text: Lua output, the log,
// and strings captured by tests. A sink knows its target kind, its line end
// and how to open its file.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "support/SmallCopy.h"

class OutputInterface {
public:
    // A file, or a string that gathers the text (the log's memory mode, tests).
    enum Kind : int { KindFile = 1, KindString = 4 };
    enum NewLineType : int { NewLineCR = 0, NewLineLF = 1, NewLineCRLF = 2 };
    enum OpenMode : int { ModeCreate = 0, ModeOpenOrCreate = 1, ModeOpenExisting = 2 };

    // Shares one open file; the descriptor closes when the last owner goes.
    using WinHandle = platform::FileHandle;

    OutputInterface(int newlineType, int openMode);
    // Opens (creates or truncates) the file at once, with write-through and
    // "\r\n" line ends; raises the "Cannot open file" error on failure.
    explicit OutputInterface(const std::string& path);
    virtual ~OutputInterface();

    OutputInterface(const OutputInterface&) = delete;
    OutputInterface& operator=(const OutputInterface&) = delete;

    virtual void Write(std::string_view text);

    // The same as Write, for the many small pieces of Lua text: when the
    // text is only being gathered for a file, the piece is copied into the
    // pending block right here, without the virtual call.
    void Put(std::string_view text) {
        if (direct_ && text.size() <= static_cast<std::size_t>(blockEnd_ - blockUsed_)) {
            if (text.size() <= 16) CopySmall(blockUsed_, text.data(), text.size());
            else std::memcpy(blockUsed_, text.data(), text.size());
            blockUsed_ += text.size();
            return;
        }
        Write(text);
    }
    // The same for a piece of at most 16 bytes whose source has 16 readable
    // bytes (a text kept inside its node, a row of tabs): with room for 16
    // in the pending block, all 16 are copied in one move and `size` of
    // them kept, which costs less than a copy of exactly `size` bytes.
    void PutFromSixteen(const char* from, std::size_t size) {
        if (direct_ && static_cast<std::size_t>(blockEnd_ - blockUsed_) >= 16) {
            std::memcpy(blockUsed_, from, 16);
            blockUsed_ += size;
            return;
        }
        Write(std::string_view(from, size));
    }
    // Put(NewLine()), written before every line of Lua.
    void PutNewLine() { PutFromSixteen(newlineBytes_, newline_.size()); }

    const std::string& NewLine() const { return newline_; }

    void SetWriteThrough(bool on) {
        writeThrough_ = on;
        UpdateDirect();
    }
    bool WriteThrough() const { return writeThrough_; }

    // Points the sink at a file by the open mode. Raises
    // "OutputInterface::OutputInterface: File does not exists" (mode 2, no
    // regular file) or "... Cannot open file <path> for writing.".
    void OpenFile(const std::string& path);

    // Opens the target for a complete, all-or-nothing write: the text goes to
    // a temporary file beside it, which CommitFile renames over the target.
    // Errors name the target, never the temporary file. A target that exists
    // and is not a regular file (a device, a pipe) is written directly; a
    // target that is a link replaces the file it points to.
    void OpenFileAtomic(const std::string& target);
    // Writes out what is pending and, for an atomic open, moves the finished
    // file into place. Raises on a failed write or rename.
    void CommitFile();
    // Drops the file; an unfinished atomic write leaves no trace.
    void ReleaseFile();
    // For a process that ends in the middle of a translation (the window
    // closed): removes the temporary file of every atomic write in progress,
    // on any thread, and from then on no atomic write starts or is moved
    // into place, so that the process leaves neither a temporary file nor a
    // partial target behind.
    static void DiscardUnfinishedFiles();

    bool HasFile() const { return static_cast<bool>(file_); }

    // Keeping text in memory: between BeginCapture and EndCapture every
    // piece, whatever the target, is kept in blocks of this sink instead
    // of reaching the target. A file is translated a declaration at a time
    // before its output file is opened, and the text written so far waits
    // here, without the copies a growing string would make. Past its first
    // block the kept text waits in a scratch file (a block at a time), so
    // that a large file's output does not stay in memory while it is
    // parsed; without a scratch file it stays in memory blocks. WriteCaptured
    // then hands the kept text to the target (it stays kept, so that it can
    // be written again); DropCaptured frees it.
    void BeginCapture();
    void EndCapture();
    bool Capturing() const { return capturing_; }
    std::size_t CapturedSize() const;
    void WriteCaptured();
    // The kept text, to another sink, as its own pieces.
    void WriteCapturedInto(OutputInterface& target);
    void DropCaptured();

    void SetKind(int kind) {
        kind_ = kind;
        UpdateDirect();
    }
    int GetKind() const { return kind_; }
    void SetTargetString(std::string* target) { target_ = target; }

protected:
    void WriteToFile(std::string_view text);
    // For sinks that override Write: every piece, Put included, then goes
    // through their Write.
    void RouteEveryPieceThroughWrite() {
        directAllowed_ = false;
        UpdateDirect();
    }

private:
    void OpenWithRule(const std::string& path, const std::string& nameInErrors, bool temporary = false);
    bool FlushPending();
    void Gather(std::string_view text);
    // Put copies pieces itself exactly when Write would only gather them.
    void UpdateDirect() {
        direct_ = directAllowed_ && (capturing_ || (kind_ == KindFile && file_ && !writeThrough_ && block_));
    }
    void Capture(std::string_view text);
    void StartCaptureBlock();
    // Moves the full block to the scratch file; false when it stays.
    bool SpillBlock(const char* memory, std::size_t used);
    // The spilled text, to the target, read back through buffer.
    void WriteSpilled(char* buffer, std::size_t size, bool straightToFile);
    // Put's block becomes the file's pending block again.
    void PointAtFileBlock();

    int kind_ = KindFile;
    std::shared_ptr<WinHandle> file_;
    std::string* target_ = nullptr;
    std::string newline_;
    // The same bytes, padded to 16 for PutFromSixteen.
    char newlineBytes_[16] = {};
    int openMode_ = ModeCreate;
    bool writeThrough_ = true;

    // Without write-through the text is gathered in one block and reaches
    // the file a block at a time; with write-through every Write is one
    // system call. The block is made at the first such open and kept.
    struct FreeBlock {
        void operator()(char* block) const { std::free(block); }
    };
    std::unique_ptr<char, FreeBlock> block_;
    char* blockUsed_ = nullptr;  // end of the pending text
    char* blockEnd_ = nullptr;
    bool direct_ = false;
    bool directAllowed_ = true;
    bool writeFailed_ = false;
    // The kept text: full blocks, then the one Put fills (blockUsed_ and
    // blockEnd_ point into it while capturing).
    struct CaptureBlock {
        char* memory;
        std::size_t used;
    };
    std::vector<CaptureBlock> captured_;
    bool capturing_ = false;
    // The kept text before captured_: its first spilledBytes_ bytes.
    std::shared_ptr<WinHandle> spill_;
    std::size_t spilledBytes_ = 0;
    bool spillRefused_ = false;  // no scratch file, or it failed: memory only
    std::string atomicTemp_;    // temporary file of an atomic open, if any
    std::string atomicTarget_;  // where it goes on commit
};

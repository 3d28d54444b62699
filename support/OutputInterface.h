// The one channel through which the system writes text: Lua output, the log,
// and strings captured by tests. A sink knows its target kind, its line end
// and how to open its file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Platform.h"

class OutputInterface {
public:
    enum Kind : int { KindFile = 1, KindConsole = 2, KindConsoleAndFile = 3, KindString = 4 };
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

    OutputInterface& operator<<(std::string_view text) {
        Write(text);
        return *this;
    }
    void WriteNewLine() { Write(newline_); }
    std::string GetNewLine() const { return newline_; }
    const std::string& NewLine() const { return newline_; }

    void SetWriteThrough(bool on) { writeThrough_ = on; }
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

    bool HasFile() const { return static_cast<bool>(file_); }

    void SetKind(int kind) { kind_ = kind; }
    int GetKind() const { return kind_; }
    void SetTargetString(std::string* target) { target_ = target; }

protected:
    void WriteToFile(std::string_view text);

private:
    void OpenWithRule(const std::string& path, const std::string& nameInErrors);
    bool FlushPending();

    int kind_ = KindFile;
    std::shared_ptr<WinHandle> file_;
    std::string* target_ = nullptr;
    std::string newline_;
    int openMode_ = ModeCreate;
    bool writeThrough_ = true;

    // Without write-through the text is gathered and reaches the file in
    // large blocks; with write-through every Write is one system call.
    std::string pending_;
    bool writeFailed_ = false;
    std::string atomicTemp_;    // temporary file of an atomic open, if any
    std::string atomicTarget_;  // where it goes on commit
};

// The thin operating-system layer: the few file, directory, console, time,
// memory and module services the translator needs. Every call of the
// operating system goes through here; CMake builds exactly one of
// platform/posix/Platform.cpp and platform/windows/Platform.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PathType { Missing, Regular, Directory, Other };

// What a path names, following symbolic links (a broken link is Missing).
PathType StatPath(const std::string& path);

// True when the path itself is a symbolic link.
bool IsSymlink(const std::string& path);

// The path a symbolic link finally resolves to (the path itself when it is
// not a link or cannot be resolved).
std::string ResolveLink(const std::string& path);

enum class CreateRule { CreateAlways, OpenExisting };

// The system's own name of an open file: a descriptor on POSIX systems, a
// HANDLE on Windows, held in an integer wide enough for either.
using NativeFile = std::intptr_t;

// One open file, closed exactly once when the last shared owner lets go.
class FileHandle {
public:
    explicit FileHandle(NativeFile file) : file_(file) {}
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    NativeFile Native() const { return file_; }

private:
    NativeFile file_;
};

// Opens a file for writing. Others may read it while it is open, but a
// second writer of ours is refused (an exclusive advisory lock). With
// writeThrough every write is on the disk when it returns. A temporary
// file may be removed while it is open (a window closed in the middle of a
// translation removes the file being written). Returns an empty pointer on
// failure.
std::shared_ptr<FileHandle> OpenForWriting(const std::string& path, CreateRule rule,
                                           bool writeThrough, bool temporary = false);

// Writes all bytes (retrying short writes); false on an error.
bool WriteAll(const FileHandle& file, const char* data, std::size_t size);

// Opens an existing file for reading (others may read and write it
// meanwhile). Returns an empty pointer on failure.
std::shared_ptr<FileHandle> OpenForReading(const std::string& path);

// The size of an open file in bytes, or -1 when the system cannot tell.
long long FileSize(const FileHandle& file);

// Reads up to `size` bytes (retrying interrupted reads): the count read,
// 0 at the end of the file, -1 on an error.
long long ReadSome(const FileHandle& file, char* data, std::size_t size);

// An unnamed file in the system's folder for temporary files, for text
// that waits to be written elsewhere: every write goes to its end, reads
// take an offset, and it is gone once closed (also when the process ends
// without closing it). Returns an empty pointer on failure.
std::shared_ptr<FileHandle> OpenScratchFile();
// Reads up to `size` bytes at `offset` (retrying interrupted reads): the
// count read, 0 at the end of the file, -1 on an error.
long long ReadAt(const FileHandle& file, char* data, std::size_t size, unsigned long long offset);
// Reads a whole file's bytes; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);

// Creates a directory with every missing parent; false on failure.
bool CreateDirectories(const std::string& path);

// Names of the entries directly inside a directory ("." and ".." left out),
// in the order the system lists them. False when it cannot be listed.
bool ListDirectory(const std::string& path, std::vector<std::string>& names);

char DirectorySeparator();

// A fresh, unused file name in the same directory as target, for writing a
// file completely before it replaces target.
std::string TemporarySibling(const std::string& target);

// Atomically replaces 'to' by 'from'; false on failure.
bool RenameReplace(const std::string& from, const std::string& to);
void RemoveFile(const std::string& path);

void WriteStdout(std::string_view text);
void FlushStdout();
void WriteStderr(std::string_view text);

// Hides the console window when it belongs to this process alone (the
// system made it for the program, as for a double click); a console that
// the program shares with the shell that started it stays as the user left
// it. True when the console was the program's own and is now hidden, so
// that nothing printed from here on is seen. Only systems that give a
// windowed program a console have one to hide.
bool HideConsole();

// Shows an error to the user in the system's own message box, for when no
// console shows what the program prints.
void ShowErrorBox(const std::string& caption, const std::string& text);

// The process's command line as one text, program path included, for the
// program to split itself. False where the system hands over an argument
// vector instead (the caller then takes argv as it is).
bool RawCommandLine(std::string& text);

// The calendar time broken down as UTC.
std::tm UtcTime(std::time_t when);

// At least `bytes` bytes for a large block that is filled at once, aligned
// to `alignment` where the system backs such blocks with huge pages (and
// asked to be), free with std::free. Null when the memory is not there.
void* AllocateLargeBlock(std::size_t bytes, std::size_t alignment);
// Hands memory the program has freed back to the system where the C
// library keeps it for later allocations (after a step that freed much).
void ReturnFreedMemory();
// Lets the heap grow in large steps: the threads of a run then seldom
// change their address space, which stalls the page faults of all the
// others each time.
void GrowHeapInLargeSteps();

// The directory that holds the running program ("." when unknown).
std::string ExecutableDirectory();

// Loads a module of the program by path and finds one symbol in it. Null
// with `error` set when either fails.
void* LoadModuleSymbol(const std::string& path, const char* symbol, std::string& error);

}  // namespace platform

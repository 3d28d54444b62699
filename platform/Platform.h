// The thin operating-system layer: the few file, directory and console
// services the translator needs, behind an interface small enough that a
// Windows implementation can sit beside the POSIX one.
#pragma once

#include <cstddef>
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

// One open file, closed exactly once when the last shared owner lets go.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Descriptor() const { return fd_; }

private:
    int fd_;
};

// Opens a file for writing. Others may read it while it is open, but a
// second writer of ours is refused (an exclusive advisory lock). With
// writeThrough every write is on the disk when it returns. Returns an empty
// pointer on failure.
std::shared_ptr<FileHandle> OpenForWriting(const std::string& path, CreateRule rule,
                                           bool writeThrough);

// Writes all bytes (retrying short writes); false on an error.
bool WriteAll(const FileHandle& file, const char* data, std::size_t size);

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

// The console is only hidden on systems that give a windowed program one.
void HideConsole();

}  // namespace platform

// POSIX implementation of the operating-system layer.
#include "platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <unistd.h>

#include <atomic>

namespace platform {

// Each failure of stat, not just a path that isn't there, is reported as Missing; an empty path
// skips the call.
PathType StatPath(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return PathType::Missing;
    if (S_ISREG(st.st_mode)) return PathType::Regular;
    if (S_ISDIR(st.st_mode)) return PathType::Directory;
    return PathType::Other;
}

// lstat looks at the link itself where stat would follow it, so a broken link still counts as a
// link here while StatPath calls it Missing.
bool IsSymlink(const std::string& path) {
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string ResolveLink(const std::string& path) {
    if (!IsSymlink(path)) return path;
    // With a null buffer realpath allocates the result itself, so it must be copied and then freed
    // here. It fails for a broken link, and the caller gets the link's own path back.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string result(resolved);
    ::free(resolved);
    return result;
}

// Closing the descriptor also gives up the writer lock taken in OpenForWriting. A negative value
// marks no open file and is skipped.
FileHandle::~FileHandle() {
    if (file_ >= 0) ::close(static_cast<int>(file_));
}

// Any open file can be removed here, so a temporary one needs nothing more.
std::shared_ptr<FileHandle> OpenForWriting(const std::string& path, CreateRule rule,
                                           bool writeThrough, bool /*temporary*/) {
    if (path.empty()) return nullptr;
    int flags = O_WRONLY | O_CLOEXEC;
    // O_TRUNC is left out on purpose: emptying the file has to wait for the lock, or a refused
    // second writer would already have wiped the first one's data.
    if (rule == CreateRule::CreateAlways) flags |= O_CREAT;
    if (writeThrough) flags |= O_DSYNC;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return nullptr;
    // Owning the descriptor from here on means that each early return below closes it.
    auto handle = std::make_shared<FileHandle>(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0) return nullptr;
    // Only regular files take the writer lock and are truncated; devices
    // and pipes are written as they are.
    if (S_ISREG(st.st_mode)) {
        // LOCK_NB makes a held lock fail at once instead of waiting for the other writer to
        // finish.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return nullptr;
        if (rule == CreateRule::CreateAlways && ::ftruncate(fd, 0) != 0) return nullptr;
    }
    return handle;
}

bool WriteAll(const FileHandle& file, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take only part of the data. If 4 of 10 bytes go out, data moves on by 4 and
        // the next round offers the remaining 6.
        ssize_t written = ::write(static_cast<int>(file.Native()), data, size);
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::shared_ptr<FileHandle> OpenForReading(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_shared<FileHandle>(fd);
}

long long FileSize(const FileHandle& file) {
    struct stat st;
    if (::fstat(static_cast<int>(file.Native()), &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

// Only interrupted calls are repeated. A short count is passed on as it is, so a caller that wants
// everything loops until 0, as ReadWholeFile does.
long long ReadSome(const FileHandle& file, char* data, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(static_cast<int>(file.Native()), data, size);
        if (got >= 0) return static_cast<long long>(got);
        if (errno != EINTR) return -1;
    }
}

std::shared_ptr<FileHandle> OpenScratchFile() {
    const char* variable = std::getenv("TMPDIR");
    const std::string folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
    int fd = -1;
#ifdef O_TMPFILE
    // A file with no name at all, where the file system allows it.
    fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) return std::make_shared<FileHandle>(fd);
#endif
    std::string name = folder + "/tarvelin-scratch-XXXXXX";
    fd = ::mkstemp(name.data());
    if (fd < 0) return nullptr;
    ::unlink(name.c_str());  // nameless from here on
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_APPEND) != 0 || ::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<FileHandle>(fd);
}

long long ReadAt(const FileHandle& file, char* data, std::size_t size, unsigned long long offset) {
    for (;;) {
        ssize_t got = ::pread(static_cast<int>(file.Native()), data, size, static_cast<off_t>(offset));
        if (got >= 0) return static_cast<long long>(got);
        if (errno != EINTR) return -1;
    }
}

bool CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    partial.reserve(path.size());
    bool created = false;
    // Runs one step past the end so that the last component is created too. For "a/b" the calls
    // are mkdir "a" at index 1 and mkdir "a/b" at index 3.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty() && partial != "/") {
                // EEXIST is expected for parents already there and does not stop the walk.
                if (::mkdir(partial.c_str(), 0755) == 0) created = true;
                else if (errno != EEXIST) return false;
            }
        }
        if (i < path.size()) partial.push_back(path[i]);
    }
    // EEXIST also comes back for a plain file of that name, so when nothing was created the path
    // must prove to be a directory.
    return created || StatPath(path) == PathType::Directory;
}

bool ListDirectory(const std::string& path, std::vector<std::string>& names) {
    // Cleared before opening, so a failed call leaves no old names behind.
    names.clear();
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    while (struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return true;
}

char DirectorySeparator() { return '/'; }

std::string TemporarySibling(const std::string& target) {
    // Shared by all threads; the atomic increment gives each call its own number, and the process
    // id keeps concurrent runs apart.
    static std::atomic<unsigned> counter{0};
    std::string base = target;
    // Keep the temporary name short enough for the file system.
    std::size_t slash = base.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : base.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? base : base.substr(slash + 1);
    if (name.size() > 200) name.resize(200);
    // For target "out/x.txt", process 42 and a first call this gives "out/.x.txt.tmp42_0". Staying
    // in the target's directory matters because rename cannot cross file systems.
    return dir + "." + name + ".tmp" + std::to_string(::getpid()) + "_" +
           std::to_string(counter.fetch_add(1));
}

bool RenameReplace(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The result is ignored, so a file that is already gone is no error. Handles still open on it keep
// working.
void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

// Text may stay in the stdio buffer until FlushStdout, whereas WriteStderr flushes at each call.
void WriteStdout(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }
void FlushStdout() { std::fflush(stdout); }
void WriteStderr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

bool HideConsole() { return false; }

// The console is never hidden here, so what the program printed is there to
// be read; there is no system message box to show it in besides.
void ShowErrorBox(const std::string& caption, const std::string& text) {
    WriteStderr(caption + ": " + text + "\n");
}

// Leaves the text untouched.
bool RawCommandLine(std::string&) { return false; }

// gmtime_r fills the caller's structure, so threads do not share a static result as with gmtime.
std::tm UtcTime(std::time_t when) {
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    return utc;
}

void* AllocateLargeBlock(std::size_t bytes, std::size_t alignment) {
    // aligned_alloc wants a size that is a multiple of the alignment, hence the rounding up: 5000
    // bytes at alignment 4096 become 8192. The alignment must not be zero.
    void* block = std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a hint to the kernel; the block is usable whether or not it is followed.
    if (block) ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

void GrowHeapInLargeSteps() {
#if defined(__GLIBC__)
    // What the heap grows by beyond what is asked (128 KB by default);
    // pages not touched are never given.
    ::mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

std::string ExecutableDirectory() {
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    // Failure gives -1 and ends in ".".
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return ".";
    std::string path(buffer, static_cast<std::size_t>(length));
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

void* LoadModuleSymbol(const std::string& path, const char* symbol, std::string& error) {
    // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_GLOBAL
    // offers the module's symbols to modules loaded later. The module is not closed again, which
    // keeps the returned pointer valid.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!module) {
        const char* why = ::dlerror();
        error = why ? why : path;
        return nullptr;
    }
    void* found = ::dlsym(module, symbol);
    if (!found) error = std::string("no symbol ") + symbol + " in " + path;
    return found;
}

}  // namespace platform

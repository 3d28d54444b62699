// Windows implementation of the operating-system layer: the kernel's file
// calls, the shell's directory creation, the console, the raw command line.
// Paths are narrow strings in the system code page, passed on unchanged.
#include "platform/Platform.h"

#include <windows.h>
#include <shlobj.h>

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

HANDLE AsHandle(NativeFile file) { return reinterpret_cast<HANDLE>(file); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Standard output carries the same bytes as on the other systems: the C
// run-time's text mode would turn every "\n" into "\r\n".
void UseBinaryStdout() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::fflush(stdout);
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
    });
}

}  // namespace

PathType StatPath(const std::string& path) {
    if (path.empty()) return PathType::Missing;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathType::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathType::Directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return PathType::Other;
    return PathType::Regular;
}

// Links are replaced as the files they are; nothing is followed by hand.
bool IsSymlink(const std::string&) { return false; }
std::string ResolveLink(const std::string& path) { return path; }

FileHandle::~FileHandle() {
    HANDLE handle = AsHandle(file_);
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr) ::CloseHandle(handle);
}

std::shared_ptr<FileHandle> OpenForWriting(const std::string& path, CreateRule rule,
                                           bool writeThrough, bool temporary) {
    if (path.empty()) return nullptr;
    const DWORD creation = rule == CreateRule::CreateAlways ? CREATE_ALWAYS : OPEN_EXISTING;
    const DWORD flags =
        writeThrough ? FILE_FLAG_WRITE_THROUGH | FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_NORMAL;
    // FILE_SHARE_READ: others may read the file while it is written, and a
    // second writer (another run writing the same log) is refused. A
    // temporary file may also be deleted meanwhile: it then goes when the
    // handle is closed, at the latest when the process ends.
    const DWORD share = temporary ? FILE_SHARE_READ | FILE_SHARE_DELETE : FILE_SHARE_READ;
    HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_WRITE, share, nullptr, creation, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return nullptr;
    return std::make_shared<FileHandle>(reinterpret_cast<NativeFile>(handle));
}

bool WriteAll(const FileHandle& file, const char* data, std::size_t size) {
    while (size > 0) {
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!::WriteFile(AsHandle(file.Native()), data, chunk, &written, nullptr)) return false;
        if (written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

std::shared_ptr<FileHandle> OpenForReading(const std::string& path) {
    if (path.empty()) return nullptr;
    HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return nullptr;
    return std::make_shared<FileHandle>(reinterpret_cast<NativeFile>(handle));
}

long long FileSize(const FileHandle& file) {
    DWORD high = 0;
    const DWORD low = ::GetFileSize(AsHandle(file.Native()), &high);
    if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) return -1;
    return static_cast<long long>((static_cast<unsigned long long>(high) << 32) | low);
}

long long ReadSome(const FileHandle& file, char* data, std::size_t size) {
    const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!::ReadFile(AsHandle(file.Native()), data, chunk, &got, nullptr)) {
        // A pipe whose writer has gone has simply ended.
        return ::GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }
    return static_cast<long long>(got);
}

bool CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    // The shell call wants a full path; this also turns "/" into "\".
    char full[MAX_PATH * 4];
    const DWORD length = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return false;
    const int result = ::SHCreateDirectoryExA(nullptr, full, nullptr);
    if (result == ERROR_SUCCESS) return true;
    return StatPath(path) == PathType::Directory;
}

bool ListDirectory(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    if (path.empty()) return false;
    std::string pattern = path;
    if (!IsSeparator(pattern.back())) pattern.push_back('\\');
    pattern.push_back('*');
    WIN32_FIND_DATAA entry;
    HANDLE find = ::FindFirstFileA(pattern.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..") continue;
        names.push_back(name);
    } while (::FindNextFileA(find, &entry));
    const bool complete = ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(find);
    return complete;
}

char DirectorySeparator() { return '\\'; }

std::string TemporarySibling(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    std::size_t separator = target.find_last_of("\\/");
    std::string dir = separator == std::string::npos ? "" : target.substr(0, separator + 1);
    std::string name = separator == std::string::npos ? target : target.substr(separator + 1);
    if (name.size() > 200) name.resize(200);
    return dir + "." + name + ".tmp" + std::to_string(::GetCurrentProcessId()) + "_" +
           std::to_string(counter.fetch_add(1));
}

bool RenameReplace(const std::string& from, const std::string& to) {
    return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveFile(const std::string& path) { ::DeleteFileA(path.c_str()); }

void WriteStdout(std::string_view text) {
    UseBinaryStdout();
    std::fwrite(text.data(), 1, text.size(), stdout);
}
void FlushStdout() { std::fflush(stdout); }
void WriteStderr(std::string_view text) {
    UseBinaryStdout();
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void HideConsole() {
    HWND console = ::GetConsoleWindow();
    if (console) ::ShowWindow(console, SW_HIDE);
}

bool RawCommandLine(std::string& text) {
    const char* line = ::GetCommandLineA();
    text = line ? line : "";
    return true;
}

std::tm UtcTime(std::time_t when) {
    std::tm utc{};
    ::gmtime_s(&utc, &when);
    return utc;
}

// Huge pages on Windows need a privilege that ordinary users lack, so a
// large block is plain heap memory (no alignment is needed without them).
void* AllocateLargeBlock(std::size_t bytes, std::size_t) { return std::malloc(bytes); }

std::string ExecutableDirectory() {
    char buffer[MAX_PATH * 4];
    const DWORD length = ::GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    if (length == 0 || length >= sizeof buffer) return ".";
    std::string path(buffer, length);
    std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? "." : path.substr(0, separator);
}

void* LoadModuleSymbol(const std::string& path, const char* symbol, std::string& error) {
    HMODULE module = ::LoadLibraryA(path.c_str());
    if (!module) {
        error = "cannot load " + path;
        return nullptr;
    }
    void* found = reinterpret_cast<void*>(::GetProcAddress(module, symbol));
    if (!found) error = std::string("no symbol ") + symbol + " in " + path;
    return found;
}

}  // namespace platform

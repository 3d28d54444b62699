// Windows implementation of the operating-system layer: the kernel's file
// calls, directory creation, the console, the raw command line.
// Inside the program every path and text is UTF-8; only the wide (UTF-16)
// calls of the system are used, so that a path in any language, and of any
// length the file system takes, reaches the file system unchanged. The
// conversions are those of platform/windows/WideText.h, which the Win32
// window uses for its texts too.
#include "platform/Platform.h"

#include <windows.h>

#include "platform/windows/WideText.h"

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

using windows::Narrow;
using windows::SystemPath;
using windows::Widen;

HANDLE AsHandle(NativeFile file) { return reinterpret_cast<HANDLE>(file); }

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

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

// A console shows UTF-16; bytes written to it would be read in the
// console's code page. Output that goes to a file or a pipe stays UTF-8.
bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

// The length of the text's longest beginning that ends on a whole UTF-8
// sequence; the rest waits for the next piece.
std::size_t WholeSequences(const std::string& text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto c = static_cast<unsigned char>(text[text.size() - back]);
        if ((c & 0xC0) == 0x80) continue;
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

void Write(FILE* stream, DWORD handleId, std::string_view text) {
    UseBinaryStdout();
    HANDLE handle = ::GetStdHandle(handleId);
    if (!IsConsole(handle)) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    // A character may arrive in two pieces; it is shown when it is whole.
    static std::mutex lock;
    static std::string pending[2];
    std::lock_guard<std::mutex> hold(lock);
    std::string& waiting = pending[stream == stdout ? 0 : 1];
    waiting.append(text);
    const std::size_t whole = WholeSequences(waiting);
    const std::wstring wide = Widen(std::string_view(waiting).substr(0, whole));
    waiting.erase(0, whole);
    std::fflush(stream);
    DWORD written = 0;
    if (!wide.empty()) ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

// A path to a directory's "*" pattern.
std::wstring ListPattern(const std::string& path) {
    std::wstring pattern = SystemPath(path);
    if (!IsSeparator(pattern.back())) pattern.push_back(L'\\');
    pattern.push_back(L'*');
    return pattern;
}

// The length of the root of a full path ("C:\", "\\server\share\", and
// the same after "\\?\" or "\\?\UNC\"), or 0 when there is none.
std::size_t RootLength(const std::wstring& full) {
    std::size_t start = 0;
    bool unc = false;
    if (full.rfind(L"\\\\?\\UNC\\", 0) == 0) start = 8, unc = true;
    else if (full.rfind(L"\\\\?\\", 0) == 0) start = 4;
    else if (full.rfind(L"\\\\", 0) == 0) start = 2, unc = true;
    if (!unc) return full.size() >= start + 3 && full[start + 1] == L':' ? start + 3 : 0;
    // Server and share, each followed by a separator.
    std::size_t end = full.find(L'\\', start);
    if (end == std::wstring::npos) return 0;
    end = full.find(L'\\', end + 1);
    return end == std::wstring::npos ? full.size() : end + 1;
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return L"";
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return L"";
    full.resize(length);
    return full;
}

// Whether this process is the only one attached to its console (0 when it
// has none); room for two is enough to tell.
bool ConsoleOwnedAlone() {
    DWORD processes[2];
    return ::GetConsoleProcessList(processes, 2) == 1;
}

bool IsDirectory(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

PathType StatPath(const std::string& path) {
    if (path.empty()) return PathType::Missing;
    const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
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
    HANDLE handle =
        ::CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, share, nullptr, creation, flags, nullptr);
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
    HANDLE handle = ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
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

std::shared_ptr<FileHandle> OpenScratchFile() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return nullptr;
    wchar_t name[MAX_PATH + 1];
    if (::GetTempFileNameW(folder, L"tvn", 0, name) == 0) return nullptr;
    // Appending only: every write goes to the end whatever a read did to
    // the file pointer. The file goes when its last handle closes.
    HANDLE file = ::CreateFileW(name, GENERIC_READ | FILE_APPEND_DATA | DELETE | SYNCHRONIZE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ::DeleteFileW(name);
        return nullptr;
    }
    return std::make_shared<FileHandle>(reinterpret_cast<NativeFile>(file));
}

long long ReadAt(const FileHandle& file, char* data, std::size_t size, unsigned long long offset) {
    const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!::ReadFile(AsHandle(file.Native()), data, chunk, &got, &at))
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return static_cast<long long>(got);
}

// Each missing folder is made in turn from the root down. (The shell's
// SHCreateDirectoryExW does the same, but only below MAX_PATH.)
bool CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    // SystemPath gives a long path its "\\?\" form, which the full form keeps.
    std::wstring full = FullPath(SystemPath(path));
    const std::size_t root = RootLength(full);
    if (root == 0) return false;
    while (full.size() > root && IsSeparator(full.back())) full.pop_back();
    for (std::size_t end = full.find(L'\\', root);; end = full.find(L'\\', end + 1)) {
        const std::wstring step = full.substr(0, end);
        if (!::CreateDirectoryW(step.c_str(), nullptr) && !IsDirectory(step)) return false;
        if (end == std::wstring::npos) return true;
    }
}

bool ListDirectory(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    if (path.empty()) return false;
    WIN32_FIND_DATAW entry;
    HANDLE find = ::FindFirstFileW(ListPattern(path).c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        names.push_back(Narrow(name));
    } while (::FindNextFileW(find, &entry));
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
    // Shortened on a character's first byte: a cut character would be no
    // UTF-8, and the name would be read in the system code page.
    if (name.size() > 200) {
        std::size_t cut = 200;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return dir + "." + name + ".tmp" + std::to_string(::GetCurrentProcessId()) + "_" +
           std::to_string(counter.fetch_add(1));
}

bool RenameReplace(const std::string& from, const std::string& to) {
    return ::MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveFile(const std::string& path) { ::DeleteFileW(SystemPath(path).c_str()); }

void WriteStdout(std::string_view text) { Write(stdout, STD_OUTPUT_HANDLE, text); }
void FlushStdout() { std::fflush(stdout); }
void WriteStderr(std::string_view text) {
    Write(stderr, STD_ERROR_HANDLE, text);
    std::fflush(stderr);
}

bool HideConsole() {
    // A console that other processes share (the cmd or PowerShell window
    // that started the program) is the user's, and stays as it is.
    if (!ConsoleOwnedAlone()) return false;
    HWND console = ::GetConsoleWindow();
    if (console) ::ShowWindow(console, SW_HIDE);
    return true;
}

void ShowErrorBox(const std::string& caption, const std::string& text) {
    ::MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_ICONERROR);
}

bool RawCommandLine(std::string& text) {
    const wchar_t* line = ::GetCommandLineW();
    text = line ? Narrow(line) : "";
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
void GrowHeapInLargeSteps() {}  // the system's heap grows as it will

void ReturnFreedMemory() { ::HeapCompact(::GetProcessHeap(), 0); }

std::string ExecutableDirectory() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return ".";
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        if (buffer.size() >= 32768) return ".";
        buffer.resize(buffer.size() * 2);
    }
    const std::string path = Narrow(buffer);
    std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? "." : path.substr(0, separator);
}

void* LoadModuleSymbol(const std::string& path, const char* symbol, std::string& error) {
    HMODULE module = ::LoadLibraryW(SystemPath(path).c_str());
    if (!module) {
        error = "cannot load " + path;
        return nullptr;
    }
    void* found = reinterpret_cast<void*>(::GetProcAddress(module, symbol));
    if (!found) error = std::string("no symbol ") + symbol + " in " + path;
    return found;
}

}  // namespace platform

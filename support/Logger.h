// The one global logger. An entry is begun (taking the recursive entry
// lock), filled piece by piece, and ended (written as one line, then the
// lock is released). Entries below the minimum level write nothing, and
// through TLOG they cost one look at the level: no lock, no pieces.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/OutputInterface.h"
#include "support/RecursiveLock.h"

namespace _____LOGGER {

enum Level : int { LevelClear = 0, Debug = 1, Info = 2, Warning = 3, Critical = 4, Fatal = 5 };

struct LineBreak {};

class Logger : public OutputInterface {
public:
    Logger();

    // Creates or truncates the log file; false (and no log) when it cannot.
    bool Open(const std::string& fileName);
    bool HasLog() const { return HasFile() || GetKind() == KindString; }

    // Appends a piece to the entry text, followed by a blank outside list mode.
    void Write(std::string_view text) override;

    void Begin(std::string_view sourcePath, std::string_view function, int line, int level);
    void End();

    void AppendCount(std::uint64_t value);
    void AppendSigned(std::int64_t value);
    void AppendLineBreak();
    void AppendList(const std::vector<std::string>& items);

    void SetMinimumLevel(int level) { minimumLevel_.store(level, std::memory_order_relaxed); }
    int MinimumLevel() const { return minimumLevel_.load(std::memory_order_relaxed); }
    // Whether an entry of this level would be written (level 0 always runs:
    // it is the request to clear the log).
    // Read without the entry lock (TLOG asks before it takes it), so the
    // level is atomic; an entry asks again under the lock.
    bool Wants(int level) const { return level == LevelClear || level >= MinimumLevel(); }

    // Where log lines go instead of a file (tests).
    void CaptureInto(std::string* target);

    // The finished lines of entries made on the calling thread go to lines
    // instead of the log (null: to the log again). A file translated on a
    // thread of its own keeps its entries so, and the thread that runs the
    // folder hands them on in the order of the files (WriteLines).
    static void HoldThisThreadsLines(std::string* lines);
    static std::string* HeldLinesOfThisThread();
    // Writes finished lines (as held above) to the log, as they are.
    void WriteLines(std::string_view lines);
    // Hands finished lines on as this thread's own: to the lines it holds,
    // or else to the log.
    void PassOn(std::string_view lines);

    const std::string& EntryText() const { return entryText_; }

private:
    std::string_view TimeStamp();

    int level_ = Info;
    std::atomic<int> minimumLevel_{Debug};
    std::string sourceFile_ = "None";
    int line_ = 0;
    std::string function_ = "?";
    std::string entryText_;
    std::string logFileName_ = "tarvelin.log";
    bool listMode_ = false;
    bool clearable_ = false;
    bool clearing_ = false;  // the entry being built is a level-0 clear

    long long stampSecond_ = -1;
    char stamp_[64] = {};
    std::size_t stampLength_ = 0;
    std::string line_buffer_;
};

// The one logger and its entry lock, made on first use (so before main).
// Inline, because every log statement asks for them, also the many that
// log nothing.
inline Logger& GlobalLogger() {
    static Logger logger;
    return logger;
}
inline RecursiveLock& EntryLock() {
    static RecursiveLock lock;
    return lock;
}

const char* LevelName(int level);

// One log entry: holds the entry lock from construction to destruction, so an
// entry is always ended and its lock always released, also when an error
// unwinds through the statement.
class LogEntry {
public:
    // Entries below the minimum level only take and release the lock.
    LogEntry(std::string_view sourcePath, std::string_view function, int line, int level)
        : logger_(GlobalLogger()), lock_(EntryLock()), enabled_(logger_.Wants(level)) {
        if (enabled_) logger_.Begin(sourcePath, function, line, level);
    }
    ~LogEntry() {
        if (enabled_) logger_.End();
    }
    LogEntry(const LogEntry&) = delete;
    LogEntry& operator=(const LogEntry&) = delete;

    bool Enabled() const { return enabled_; }

    LogEntry& operator<<(std::string_view text) {
        logger_.Write(text);
        return *this;
    }
    LogEntry& operator<<(const std::string& text) { return *this << std::string_view(text); }
    LogEntry& operator<<(const char* text) { return *this << std::string_view(text); }
    LogEntry& operator<<(LineBreak) {
        logger_.AppendLineBreak();
        return *this;
    }
    LogEntry& operator<<(const std::vector<std::string>& items) {
        logger_.AppendList(items);
        return *this;
    }
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    LogEntry& operator<<(T value) {
        if constexpr (std::is_signed_v<T>) {
            if (value < 0) {
                logger_.AppendSigned(static_cast<std::int64_t>(value));
                return *this;
            }
        }
        logger_.AppendCount(static_cast<std::uint64_t>(value));
        return *this;
    }

    template <typename... Pieces>
    void Append(Pieces&&... pieces) {
        (void)std::initializer_list<int>{((*this << std::forward<Pieces>(pieces)), 0)...};
    }

private:
    Logger& logger_;
    std::unique_lock<RecursiveLock> lock_;
    bool enabled_;
};

}  // namespace _____LOGGER

// TLOG(level, "cJass::Node::Function", piece, piece, ...): the pieces are
// evaluated only when the entry will be written, and an entry below the
// level takes no lock (the parser asks for Debug entries at every token).
// Every .cpp that logs defines TARVELIN_LOG_SOURCE, the source name its log
// lines carry.
#define TLOG(level, function, ...)                                                              \
    do {                                                                                        \
        if (::_____LOGGER::GlobalLogger().Wants(level)) {                                       \
            ::_____LOGGER::LogEntry tlogEntry_(TARVELIN_LOG_SOURCE, function, __LINE__, level); \
            if (tlogEntry_.Enabled()) tlogEntry_.Append(__VA_ARGS__);                           \
        }                                                                                       \
    } while (0)

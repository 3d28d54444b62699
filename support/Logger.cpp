// The logger's entry text and the writing of a finished entry as one line
// with its time stamp, source, function and level.
#include "support/Logger.h"

#include <ctime>

#include "platform/Platform.h"

namespace _____LOGGER {

// Pieces of an entry go to the entry text, never to the file directly.
Logger::Logger() : OutputInterface(NewLineCRLF, ModeCreate) { RouteEveryPieceThroughWrite(); }

bool Logger::Open(const std::string& fileName) {
    logFileName_ = fileName;
    try {
        SetWriteThrough(true);
        OpenFile(fileName);
        clearable_ = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {
thread_local std::string* t_heldLines = nullptr;
}  // namespace

void Logger::HoldThisThreadsLines(std::string* lines) { t_heldLines = lines; }
std::string* Logger::HeldLinesOfThisThread() { return t_heldLines; }

void Logger::WriteLines(std::string_view lines) {
    if (lines.empty()) return;
    std::unique_lock<RecursiveLock> lock(EntryLock());
    OutputInterface::Write(lines);
}

void Logger::PassOn(std::string_view lines) {
    if (t_heldLines != nullptr) t_heldLines->append(lines);
    else WriteLines(lines);
}

void Logger::CaptureInto(std::string* target) {
    SetKind(KindString);
    SetTargetString(target);
}

void Logger::Write(std::string_view text) {
    // A clearing entry carries no text: pieces given to it are dropped, so
    // it can never write a line under the previous entry's fields.
    if (clearing_) return;
    entryText_.append(text);
    if (!listMode_) entryText_.push_back(' ');
}

void Logger::AppendCount(std::uint64_t value) { Write(std::to_string(value)); }
void Logger::AppendSigned(std::int64_t value) { Write(std::to_string(value)); }
void Logger::AppendLineBreak() { Write(NewLine()); }

void Logger::AppendList(const std::vector<std::string>& items) {
    listMode_ = true;
    Write("{ ");
    for (std::size_t i = 0; i < items.size(); ++i) {
        Write("\"");
        Write(items[i]);
        Write("\"");
        if (i + 1 < items.size()) Write(", ");
    }
    Write(" }");
    listMode_ = false;
}

static std::string_view BaseName(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos) return path.substr(slash + 1);
    std::size_t backslash = path.find_last_of('\\');
    if (backslash != std::string_view::npos) return path.substr(backslash + 1);
    return path;
}

void Logger::Begin(std::string_view sourcePath, std::string_view function, int line, int level) {
    clearing_ = level == LevelClear;
    if (level == LevelClear) {
        // Reopening in create mode truncates the log. A log that could never
        // be created stays absent.
        if (clearable_) {
            SetWriteThrough(true);
            OpenFile(logFileName_);
        }
        return;
    }
    sourceFile_.assign(BaseName(sourcePath));
    line_ = line;
    function_.assign(function);
    level_ = level;
}

const char* LevelName(int level) {
    switch (level) {
        case Debug: return "Debug";
        case Info: return "Info";
        case Warning: return "Warning";
        case Critical: return "Critical";
        case Fatal: return "Fatal";
        default: return "Unknown";
    }
}

std::string_view Logger::TimeStamp() {
    std::time_t now = std::time(nullptr);
    if (now != stampSecond_) {
        const std::tm utc = platform::UtcTime(now);
        stampLength_ = std::strftime(stamp_, sizeof stamp_, "[%d.%m.%Y|%H:%M:%S]", &utc);
        stampSecond_ = now;
    }
    return std::string_view(stamp_, stampLength_);
}

void Logger::End() {
    clearing_ = false;
    if (!entryText_.empty() && level_ >= MinimumLevel()) {
        std::string& out = line_buffer_;
        out.clear();
        out.append(TimeStamp());
        out.append("[");
        out.append(sourceFile_);
        out.append(":");
        out.append(std::to_string(line_));
        out.append(" (");
        out.append(function_);
        out.append(")] [");
        out.append(LevelName(level_));
        out.append("]:\t");
        out.append(entryText_);
        out.append(NewLine());
        if (t_heldLines != nullptr) t_heldLines->append(out);
        else OutputInterface::Write(out);
    }
    entryText_.clear();
}

}  // namespace _____LOGGER

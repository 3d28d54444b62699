#include "support/OutputInterface.h"

#include <stdexcept>

namespace {

constexpr std::size_t kFlushThreshold = 1 << 20;

const char* NewLineText(int type) {
    switch (type) {
        case OutputInterface::NewLineCR: return "\r";
        case OutputInterface::NewLineLF: return "\n";
        default: return "\r\n";
    }
}

std::runtime_error CannotOpen(const std::string& path) {
    return std::runtime_error("OutputInterface::OutputInterface: Cannot open file " + path +
                              " for writing.");
}

}  // namespace

OutputInterface::OutputInterface(int newlineType, int openMode)
    : newline_(NewLineText(newlineType)), openMode_(openMode) {}

OutputInterface::OutputInterface(const std::string& path) : newline_("\r\n") { OpenFile(path); }

OutputInterface::~OutputInterface() { ReleaseFile(); }

void OutputInterface::Write(std::string_view text) {
    switch (kind_) {
        case KindFile: WriteToFile(text); break;
        case KindConsole: platform::WriteStdout(text); break;
        case KindConsoleAndFile:
            platform::WriteStdout(text);
            WriteToFile(text);
            break;
        case KindString:
            if (target_) target_->append(text);
            break;
        default: break;
    }
}

void OutputInterface::WriteToFile(std::string_view text) {
    if (!file_ || text.empty()) return;
    if (writeThrough_) {
        if (!platform::WriteAll(*file_, text.data(), text.size())) writeFailed_ = true;
        return;
    }
    pending_.append(text);
    if (pending_.size() >= kFlushThreshold) FlushPending();
}

bool OutputInterface::FlushPending() {
    if (!pending_.empty() && file_) {
        if (!platform::WriteAll(*file_, pending_.data(), pending_.size())) writeFailed_ = true;
    }
    pending_.clear();
    return !writeFailed_;
}

void OutputInterface::OpenWithRule(const std::string& path, const std::string& nameInErrors) {
    platform::CreateRule rule;
    switch (openMode_) {
        case ModeCreate: rule = platform::CreateRule::CreateAlways; break;
        case ModeOpenOrCreate:
            rule = platform::StatPath(path) == platform::PathType::Regular
                       ? platform::CreateRule::OpenExisting
                       : platform::CreateRule::CreateAlways;
            break;
        case ModeOpenExisting:
            if (platform::StatPath(path) != platform::PathType::Regular)
                throw std::runtime_error("OutputInterface::OutputInterface: File does not exists");
            rule = platform::CreateRule::OpenExisting;
            break;
        default: throw CannotOpen(nameInErrors);
    }
    file_ = platform::OpenForWriting(path, rule, writeThrough_);
    if (!file_) throw CannotOpen(nameInErrors);
}

void OutputInterface::OpenFile(const std::string& path) {
    ReleaseFile();
    OpenWithRule(path, path);
}

void OutputInterface::OpenFileAtomic(const std::string& target) {
    ReleaseFile();
    std::string real = platform::ResolveLink(target);
    platform::PathType type = platform::StatPath(real);
    if (type == platform::PathType::Other || type == platform::PathType::Directory) {
        OpenWithRule(real, target);  // devices and pipes are written directly
        return;
    }
    std::string temp = platform::TemporarySibling(real);
    int savedMode = openMode_;
    openMode_ = ModeCreate;
    try {
        OpenWithRule(temp, target);
    } catch (...) {
        openMode_ = savedMode;
        platform::RemoveFile(temp);
        throw;
    }
    openMode_ = savedMode;
    atomicTemp_ = temp;
    atomicTarget_ = real;
}

void OutputInterface::CommitFile() {
    bool ok = FlushPending();
    std::string temp = std::move(atomicTemp_);
    std::string target = std::move(atomicTarget_);
    atomicTemp_.clear();
    atomicTarget_.clear();
    file_.reset();
    if (!ok) {
        writeFailed_ = false;
        if (!temp.empty()) platform::RemoveFile(temp);
        throw std::runtime_error("OutputInterface::Write: Failed to write " +
                                 (target.empty() ? std::string("output file") : target) + ".");
    }
    if (!temp.empty() && !platform::RenameReplace(temp, target)) {
        platform::RemoveFile(temp);
        throw CannotOpen(target);
    }
}

void OutputInterface::ReleaseFile() {
    if (atomicTemp_.empty()) FlushPending();
    else pending_.clear();
    file_.reset();
    if (!atomicTemp_.empty()) platform::RemoveFile(atomicTemp_);
    atomicTemp_.clear();
    atomicTarget_.clear();
    writeFailed_ = false;
}

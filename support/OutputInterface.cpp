// The output sink: where each piece of text goes by the target kind, how a
// file is opened by the open mode (or atomically, through a temporary file),
// and the pending block in which a file's text is gathered when it is not
// written through.
#include "support/OutputInterface.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// The pending block: large enough that a file takes few writes (16 for
// the 4 MB of a 100,000-line map), small against the memory a translation
// needs; on small pages so that a short file touches only what it needs.
constexpr std::size_t kBlockSize = 256 * 1024;
// Blocks of kept text: as large; past the first, the text moves to a
// scratch file a block at a time. malloc gives blocks of this size whose
// pages are only touched as the text fills them.
constexpr std::size_t kCaptureBlockSize = 256 * 1024;

// The temporary files of the atomic writes in progress, on every thread.
// Creating, renaming and removing one happens under the lock, so that a
// discard never races with a rename. Never destroyed: the process may be
// ending while a translating thread still uses it.
struct UnfinishedFiles {
    std::mutex mutex;
    std::vector<std::string> paths;
    bool discarded = false;
};

UnfinishedFiles& Unfinished() {
    static UnfinishedFiles* files = new UnfinishedFiles;
    return *files;
}

// Takes a finished or abandoned temporary file off the list (the lock held).
void Forget(UnfinishedFiles& files, const std::string& temp) {
    auto at = std::find(files.paths.begin(), files.paths.end(), temp);
    if (at != files.paths.end()) files.paths.erase(at);
}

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
    : newline_(NewLineText(newlineType)), openMode_(openMode) {
    newline_.copy(newlineBytes_, newline_.size());
}

OutputInterface::OutputInterface(const std::string& path) : newline_("\r\n") {
    newline_.copy(newlineBytes_, newline_.size());
    OpenFile(path);
}

OutputInterface::~OutputInterface() {
    DropCaptured();
    ReleaseFile();
}

void OutputInterface::Write(std::string_view text) {
    if (capturing_) {
        Capture(text);
        return;
    }
    switch (kind_) {
        case KindFile: WriteToFile(text); break;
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
    Gather(text);
}

// Adds the text to the pending block; a full block goes to the file first,
// and a text larger than a whole block goes straight after it.
void OutputInterface::Gather(std::string_view text) {
    if (!block_) {
        block_.reset(static_cast<char*>(std::malloc(kBlockSize)));
        if (!block_) throw std::bad_alloc();
        blockUsed_ = block_.get();
        blockEnd_ = blockUsed_ + kBlockSize;
        UpdateDirect();
    }
    if (text.size() > static_cast<std::size_t>(blockEnd_ - blockUsed_)) {
        FlushPending();
        if (text.size() > kBlockSize) {
            if (!platform::WriteAll(*file_, text.data(), text.size())) writeFailed_ = true;
            return;
        }
    }
    std::memcpy(blockUsed_, text.data(), text.size());
    blockUsed_ += text.size();
}

bool OutputInterface::FlushPending() {
    if (capturing_) return !writeFailed_;  // Put's block is a block of kept text
    const std::size_t pending = static_cast<std::size_t>(blockUsed_ - block_.get());
    if (pending > 0 && file_) {
        if (!platform::WriteAll(*file_, block_.get(), pending)) writeFailed_ = true;
    }
    blockUsed_ = block_.get();
    return !writeFailed_;
}

void OutputInterface::OpenWithRule(const std::string& path, const std::string& nameInErrors, bool temporary) {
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
    file_ = platform::OpenForWriting(path, rule, writeThrough_, temporary);
    if (!file_) throw CannotOpen(nameInErrors);
    UpdateDirect();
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
        atomicTarget_ = target;      // only to name it in a write error
        return;
    }
    std::string temp = platform::TemporarySibling(real);
    int savedMode = openMode_;
    openMode_ = ModeCreate;
    try {
        UnfinishedFiles& files = Unfinished();
        std::lock_guard<std::mutex> lock(files.mutex);
        if (files.discarded) throw CannotOpen(target);
        OpenWithRule(temp, target, true);
        files.paths.push_back(temp);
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
    UpdateDirect();
    if (!temp.empty()) {
        UnfinishedFiles& files = Unfinished();
        std::lock_guard<std::mutex> lock(files.mutex);
        Forget(files, temp);
        // After a discard nothing is moved into place: the process is ending.
        if (ok && !files.discarded && platform::RenameReplace(temp, target)) return;
        platform::RemoveFile(temp);
        if (ok) throw CannotOpen(target);
    } else if (ok) {
        return;
    }
    writeFailed_ = false;
    throw std::runtime_error("OutputInterface::Write: Failed to write " + target + ".");
}

void OutputInterface::DiscardUnfinishedFiles() {
    UnfinishedFiles& files = Unfinished();
    std::lock_guard<std::mutex> lock(files.mutex);
    files.discarded = true;
    for (const std::string& temp : files.paths) platform::RemoveFile(temp);
    files.paths.clear();
}

void OutputInterface::ReleaseFile() {
    if (atomicTemp_.empty()) FlushPending();
    else if (!capturing_) blockUsed_ = block_.get();  // an unfinished atomic write is dropped
    file_.reset();
    UpdateDirect();
    if (!atomicTemp_.empty()) {
        UnfinishedFiles& files = Unfinished();
        std::lock_guard<std::mutex> lock(files.mutex);
        Forget(files, atomicTemp_);
        platform::RemoveFile(atomicTemp_);
    }
    atomicTemp_.clear();
    atomicTarget_.clear();
    writeFailed_ = false;
}

void OutputInterface::BeginCapture() {
    if (capturing_) return;
    if (block_) FlushPending();  // what the file had waiting goes first
    capturing_ = true;
    blockUsed_ = nullptr;  // the first piece starts a block
    blockEnd_ = nullptr;
    UpdateDirect();
}

void OutputInterface::EndCapture() {
    if (!capturing_) return;
    if (!captured_.empty()) captured_.back().used = static_cast<std::size_t>(blockUsed_ - captured_.back().memory);
    capturing_ = false;
    PointAtFileBlock();
    UpdateDirect();
}

void OutputInterface::PointAtFileBlock() {
    blockUsed_ = block_.get();
    blockEnd_ = block_ ? blockUsed_ + kBlockSize : nullptr;
}

std::size_t OutputInterface::CapturedSize() const {
    std::size_t size = spilledBytes_;
    for (const CaptureBlock& block : captured_) size += block.used;
    if (capturing_ && !captured_.empty()) size += static_cast<std::size_t>(blockUsed_ - captured_.back().memory);
    return size;
}

void OutputInterface::Capture(std::string_view text) {
    while (!text.empty()) {
        if (blockUsed_ == blockEnd_) StartCaptureBlock();
        const std::size_t room = static_cast<std::size_t>(blockEnd_ - blockUsed_);
        const std::size_t piece = text.size() < room ? text.size() : room;
        std::memcpy(blockUsed_, text.data(), piece);
        blockUsed_ += piece;
        text.remove_prefix(piece);
    }
}

void OutputInterface::StartCaptureBlock() {
    if (!captured_.empty()) {
        CaptureBlock& full = captured_.back();
        full.used = static_cast<std::size_t>(blockUsed_ - full.memory);
        // The only block in memory, once its text waits in the scratch
        // file, takes the next text.
        if (captured_.size() == 1 && SpillBlock(full.memory, full.used)) {
            full.used = 0;
            blockUsed_ = full.memory;
            return;
        }
    }
    captured_.reserve(captured_.size() + 1);
    char* memory = static_cast<char*>(std::malloc(kCaptureBlockSize));
    if (!memory) throw std::bad_alloc();
    captured_.push_back(CaptureBlock{memory, 0});
    blockUsed_ = memory;
    blockEnd_ = memory + kCaptureBlockSize;
}

bool OutputInterface::SpillBlock(const char* memory, std::size_t used) {
    if (spillRefused_) return false;
    if (!spill_) spill_ = platform::OpenScratchFile();
    if (!spill_ || !platform::WriteAll(*spill_, memory, used)) {
        // What did reach the file before a failed write lies beyond
        // spilledBytes_ and is never read.
        spillRefused_ = true;
        return false;
    }
    spilledBytes_ += used;
    return true;
}

void OutputInterface::WriteSpilled(char* buffer, std::size_t size, bool straightToFile) {
    for (std::size_t done = 0; done < spilledBytes_;) {
        const std::size_t want = std::min(size, spilledBytes_ - done);
        const long long got = platform::ReadAt(*spill_, buffer, want, done);
        if (got <= 0) {
            writeFailed_ = true;  // the target would miss text: its commit fails
            return;
        }
        const std::size_t piece = static_cast<std::size_t>(got);
        if (!straightToFile) Write(std::string_view(buffer, piece));
        else if (!platform::WriteAll(*file_, buffer, piece)) writeFailed_ = true;
        done += piece;
    }
}

void OutputInterface::WriteCaptured() {
    EndCapture();
    // A file gathered in blocks takes the kept blocks as they are, after
    // what is pending; any other target takes them as texts.
    const bool straightToFile = directAllowed_ && kind_ == KindFile && file_ && !writeThrough_;
    if (straightToFile && block_) FlushPending();
    if (spilledBytes_ > 0) {
        // The file's pending block is empty now and serves as the buffer.
        if (straightToFile && block_) {
            WriteSpilled(block_.get(), kBlockSize, true);
        } else {
            std::string buffer(64 * 1024, '\0');
            WriteSpilled(buffer.data(), buffer.size(), straightToFile);
        }
    }
    for (const CaptureBlock& block : captured_) {
        if (!straightToFile) Write(std::string_view(block.memory, block.used));
        else if (block.used > 0 && !platform::WriteAll(*file_, block.memory, block.used)) writeFailed_ = true;
    }
}

void OutputInterface::WriteCapturedInto(OutputInterface& target) {
    EndCapture();
    // A file the target gathers in blocks takes the kept blocks as they
    // are, after what the target has pending; any other target takes them
    // as texts.
    const bool straightToFile = !target.capturing_ && target.directAllowed_ && target.kind_ == KindFile &&
                                target.file_ && !target.writeThrough_;
    if (straightToFile && target.block_) target.FlushPending();
    const auto put = [&target, straightToFile](const char* text, std::size_t size) {
        if (!straightToFile) target.Write(std::string_view(text, size));
        else if (size > 0 && !platform::WriteAll(*target.file_, text, size)) target.writeFailed_ = true;
    };
    if (spilledBytes_ > 0) {
        std::string buffer(64 * 1024, '\0');
        for (std::size_t done = 0; done < spilledBytes_;) {
            const long long got =
                platform::ReadAt(*spill_, buffer.data(), std::min(buffer.size(), spilledBytes_ - done), done);
            if (got <= 0) {
                target.writeFailed_ = true;  // the target would miss text: its commit fails
                return;
            }
            put(buffer.data(), static_cast<std::size_t>(got));
            done += static_cast<std::size_t>(got);
        }
    }
    for (const CaptureBlock& block : captured_) put(block.memory, block.used);
}

void OutputInterface::DropCaptured() {
    EndCapture();
    for (CaptureBlock& block : captured_) std::free(block.memory);
    captured_.clear();
    spill_.reset();
    spilledBytes_ = 0;
    spillRefused_ = false;
}

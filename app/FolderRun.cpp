#define TARVELIN_LOG_SOURCE "main.cpp"
#include "app/FolderRun.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/Driver.h"
#include "parser/Parser2.h"
#include "support/Logger.h"

namespace {

// More threads than this gain little: the files of a map are few and the
// largest one sets the pace.
constexpr unsigned kMaxThreads = 8;

// The texts the threads keep between reading the files and parsing them;
// a file read beyond it is read again when its turn comes.
constexpr std::size_t kKeptTextBudget = 64 * 1024 * 1024;

// One file of the run, read and then translated on a worker thread: its
// parser holds the written Lua in a temporary file until the folder's
// thread puts it in place (or drops it).
struct FileJob {
    std::unique_ptr<cJass::Parser2> parser;
    std::string heldLog;  // its log entries' lines, for the log in file order
    std::exception_ptr error;
    bool failedWhileWriting = false;  // else while parsing
    bool missing = false;             // not a file that can be read
    bool kept = false;                // its text waits in its parser
    bool opened = false;              // a temporary file waits for CommitFile
    bool done = false;
};

// The threads first read every file, so that a run where one file uses
// vJass stops before any is translated (its files then go through the
// stage one after another, with what the others define); then they
// translate the files.
class FolderJobs {
public:
    FolderJobs(const std::vector<std::string>& paths, const std::string& output)
        : paths_(paths), output_(output), jobs_(paths.size()) {}

    void Start(unsigned threads) {
        for (unsigned t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
    }

    // Waits until every file is read; false when one uses vJass.
    bool AllPlain() {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return read_ == jobs_.size(); });
        return !usesVJass_;
    }

    // Waits until file k is translated (or has failed).
    FileJob& Wait(std::size_t k) {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return jobs_[k].done; });
        return jobs_[k];
    }

    // No file is started any more; those under way are waited for, and
    // every temporary file not put in place is removed.
    void Stop() {
        stop_.store(true);
        for (std::thread& worker : workers_)
            if (worker.joinable()) worker.join();
        for (FileJob& job : jobs_)
            if (job.opened) job.parser->ReleaseFile();
    }

    ~FolderJobs() { Stop(); }

private:
    void Work() {
        for (std::size_t k; (k = nextRead_.fetch_add(1)) < jobs_.size();) Read(k);
        if (!AllPlain()) return;
        for (;;) {
            if (stop_.load()) return;
            const std::size_t k = next_.fetch_add(1);
            if (k >= jobs_.size()) return;
            Translate(k);
        }
    }

    void Read(std::size_t k) {
        FileJob& job = jobs_[k];
        _____LOGGER::Logger::HoldThisThreadsLines(&job.heldLog);
        bool vJass = false;
        try {
            job.parser = std::make_unique<cJass::Parser2>();
            cJass::Parser2& parser = *job.parser;
            job.missing = !parser.LoadScript(paths_[k]);
            if (!job.missing) {
                vJass = parser.LoadedUsesVJass();
                job.kept = keptBytes_.fetch_add(parser.LoadedSize()) + parser.LoadedSize() <= kKeptTextBudget;
                if (!job.kept) parser.ForgetLoaded();
            }
        } catch (...) {
            job.error = std::current_exception();
        }
        _____LOGGER::Logger::HoldThisThreadsLines(nullptr);
        std::lock_guard<std::mutex> lock(mutex_);
        usesVJass_ = usesVJass_ || vJass;
        if (++read_ == jobs_.size()) finished_.notify_all();
    }

    void Translate(std::size_t k) {
        FileJob& job = jobs_[k];
        _____LOGGER::Logger::HoldThisThreadsLines(&job.heldLog);
        try {
            if (job.error) std::rethrow_exception(job.error);
            cJass::Parser2& parser = *job.parser;
            parser.StreamTopLevel(true);  // no front end counts the nodes written
            parser.AllowPieces(true);
            parser.JoinPlainRun();
            if (job.missing || (!job.kept && !parser.LoadScript(paths_[k])))
                throw std::runtime_error("Unable to open file " + paths_[k]);
            parser.ParseLoaded(paths_[k], {});
            job.failedWhileWriting = true;
            parser.SetWriteThrough(false);
            parser.OpenFileAtomic(ChooseOutputFile(output_, parser.FilePath()));
            job.opened = true;
            parser.Root().ToLua();
            parser.FreeTree();  // the tree is no longer needed while the file waits
        } catch (...) {
            job.error = std::current_exception();
        }
        _____LOGGER::Logger::HoldThisThreadsLines(nullptr);
        std::lock_guard<std::mutex> lock(mutex_);
        job.done = true;
        finished_.notify_all();
    }

    const std::vector<std::string>& paths_;
    const std::string& output_;
    std::vector<FileJob> jobs_;
    std::vector<std::thread> workers_;
    std::atomic<std::size_t> nextRead_{0};
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> keptBytes_{0};
    std::atomic<bool> stop_{false};
    std::size_t read_ = 0;
    bool usesVJass_ = false;
    std::mutex mutex_;
    std::condition_variable finished_;
};

// Puts file k's Lua in place, with the console lines and log entries a run
// in turn would give; raises its error.
void FinishFile(FileJob& job, const std::string& path, int k, int n, TranslationObserver& observer) {
    observer.BeforeParse(path, k, n);
    _____LOGGER::GlobalLogger().WriteLines(job.heldLog);
    if (job.error && !job.failedWhileWriting) std::rethrow_exception(job.error);
    observer.BeforeWrite(path);
    if (job.error) std::rethrow_exception(job.error);
    job.opened = false;
    try {
        job.parser->CommitFile();
    } catch (...) {
        job.parser->ReleaseFile();
        throw;
    }
    job.parser.reset();
    observer.AfterWrite(k, n, true);
}

}  // namespace

bool FolderRunMayUseThreads(const std::vector<std::string>& paths, TranslationObserver& observer) {
    if (paths.size() < 2 || std::thread::hardware_concurrency() < 2) return false;
    if (observer.LinesProgress() || observer.NodesProgress()) return false;
    return _____LOGGER::GlobalLogger().MinimumLevel() >= _____LOGGER::Warning;
}

bool TranslateFolderOnThreads(const std::vector<std::string>& paths, const std::string& output, int n,
                              TranslationObserver& observer) {
    const unsigned threads = std::min<unsigned>(
        {std::thread::hardware_concurrency(), static_cast<unsigned>(paths.size()), kMaxThreads});
    FolderJobs jobs(paths, output);
    jobs.Start(threads);
    if (!jobs.AllPlain()) return false;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        try {
            FinishFile(jobs.Wait(k), paths[k], static_cast<int>(k + 1), n, observer);
        } catch (...) {
            jobs.Stop();
            throw;
        }
    }
    return true;
}

// What the threads of a file parsed in pieces (Parser2::_parseInPieces)
// tell each other, and the guard that joins them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cJass {

// What the threads of a file's pieces tell each other. Each later piece's
// thread first learns its own part of the text (its line ends and the
// string functions it seems to declare) while the file's thread parses the
// first piece; it starts once the first piece is parsed and every piece
// before it has told its part. When all are parsed, the file's thread says
// whether the pieces agree; if they do, each thread prepares and writes
// its own piece. Whatever leaves the function first says no.
class PieceTurns {
public:
    struct Part {
        std::uint64_t lineEnds = 0;
        std::vector<std::string> strings;
    };
    explicit PieceTurns(std::size_t count) : parts_(count), told_(count, false) {}

    void Tell(std::size_t k, Part part) {
        std::lock_guard<std::mutex> lock(mutex_);
        parts_[k] = std::move(part);
        told_[k] = true;
        changed_.notify_all();
    }
    void FirstParsed(bool ok) {
        std::lock_guard<std::mutex> lock(mutex_);
        firstDone_ = true;
        firstOk_ = ok;
        changed_.notify_all();
    }
    // Waits for the first piece and the parts before piece k; false when
    // the first piece failed. line: where piece k starts; strings: the
    // string functions of the pieces between.
    bool WaitToStart(std::size_t k, std::uint64_t& line, std::vector<std::string>& strings) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] {
            if (decided_) return true;
            if (!firstDone_) return false;
            for (std::size_t j = 0; j < k; ++j)
                if (!told_[j]) return false;
            return true;
        });
        if (decided_ || !firstOk_) return false;
        line = 1;
        for (std::size_t j = 0; j < k; ++j) {
            line += parts_[j].lineEnds;
            if (j > 0) strings.insert(strings.end(), parts_[j].strings.begin(), parts_[j].strings.end());
        }
        return true;
    }
    void Parsed() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++parsed_;
        changed_.notify_all();
    }
    void WaitUntilParsed(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return parsed_ == count; });
    }
    void Decide(bool go) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (decided_) return;
        decided_ = true;
        go_ = go;
        changed_.notify_all();
    }
    bool WaitForDecision() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return decided_; });
        return go_;
    }
    ~PieceTurns() { Decide(false); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Part> parts_;
    std::vector<bool> told_;
    bool firstDone_ = false;
    bool firstOk_ = false;
    std::size_t parsed_ = 0;
    bool decided_ = false;
    bool go_ = false;
};

// Whatever leaves the function, no piece's thread is left running.
struct JoinOnExit {
    std::vector<std::thread>& threads;
    ~JoinOnExit() {
        for (std::thread& thread : threads)
            if (thread.joinable()) thread.join();
    }
};

}  // namespace cJass

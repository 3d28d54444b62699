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

#include "parser/PieceCuts.h"

namespace cJass {

// What the threads of a file's pieces tell each other. Each later piece's
// thread first learns its own part of the text (its line ends and the
// functions it seems to declare) while the file's thread parses the first
// piece. The file's thread then makes the names the pieces are typed with
// from the first piece and all the parts, and says go; each piece starts
// with where its part begins and the string functions before and after
// it. Whatever leaves the function first says stop.
class PieceTurns {
public:
    using Part = PiecePart;
    explicit PieceTurns(std::size_t count) : parts_(count), told_(count, false) {}

    void Tell(std::size_t k, Part part) {
        std::lock_guard<std::mutex> lock(mutex_);
        parts_[k] = std::move(part);
        told_[k] = true;
        ++toldCount_;
        changed_.notify_all();
    }
    // Every part, once all are told.
    const std::vector<Part>& WaitForAllParts() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return toldCount_ == parts_.size(); });
        return parts_;
    }
    void Go(bool go) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (decided_) return;
        decided_ = true;
        go_ = go;
        changed_.notify_all();
    }
    // Waits for go; false on stop. line: where piece k starts; before: the
    // string functions of the later pieces before it, which its parser
    // knows; after: its own and those after it, which its writer knows too
    // (as the whole tree's writer knows them all).
    bool WaitToStart(std::size_t k, std::uint64_t& line, std::vector<std::string>& before,
                     std::vector<std::string>& after) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return decided_; });
        if (!go_) return false;
        line = 1;
        for (std::size_t j = 0; j < parts_.size(); ++j) {
            if (j < k) line += parts_[j].lineEnds;
            if (j == 0) continue;
            std::vector<std::string>& to = j < k ? before : after;
            to.insert(to.end(), parts_[j].strings.begin(), parts_[j].strings.end());
        }
        return true;
    }
    ~PieceTurns() { Go(false); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Part> parts_;
    std::vector<bool> told_;
    std::size_t toldCount_ = 0;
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

// Decides which progress reports reach the window. The parser reports after
// every character and the writer after every node; showing each one would
// cost a cross-thread round trip and two repaints per report, far more than
// the translation itself. A report is passed on only when its numbers differ
// from the ones shown and the last one shown is at least one screen refresh
// old; whatever was held back is handed out by TakePending at the end of a
// file, so a display always ends on the last numbers reported.
//
// Reading the clock costs more than the rest of a report (on virtual
// machines far more), and the writer changes its count every few hundred
// nanoseconds. So the clock is read only every so many changes: as many as
// arrived in a quarter of a frame at the rate last seen, at most 255. Slow
// reports read it every time; fast ones are still looked at many times a
// frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace window {

struct ProgressNumbers {
    std::int32_t done = 0;
    std::int32_t total = 0;
    friend bool operator==(const ProgressNumbers&, const ProgressNumbers&) = default;
};

class ProgressThrottle {
public:
    using Clock = std::chrono::steady_clock;
    using Now = Clock::time_point (*)();

    explicit ProgressThrottle(Clock::duration interval, Now now = &Clock::now);

    // True when these numbers are to be shown now (they then count as shown).
    // Inline for the common case, the same numbers as last time.
    bool Offer(std::int32_t done, std::int32_t total) {
        if (anyOffered_ && done == offered_.done && total == offered_.total) return false;
        return OfferChanged(done, total);
    }

    // The last numbers offered but not shown, if any; they count as shown.
    std::optional<ProgressNumbers> TakePending();

    // The display was set to these numbers by other means.
    void Shown(std::int32_t done, std::int32_t total);

    static constexpr int kMaxChangesUnread = 255;

private:
    bool OfferChanged(std::int32_t done, std::int32_t total);
    void PlanNextRead(Clock::time_point now);

    Clock::duration interval_;
    Now now_;
    ProgressNumbers offered_;
    ProgressNumbers shown_;
    bool anyOffered_ = false;
    bool anyShown_ = false;
    Clock::time_point lastShown_{};
    bool anyRead_ = false;
    Clock::time_point lastRead_{};
    int changesSinceRead_ = 0;
    int changesToSkip_ = 0;
};

// The time between two frames of the screen, for a refresh rate in hertz;
// rates that cannot be right fall back to 60 Hz.
ProgressThrottle::Clock::duration FrameInterval(double refreshRate);

}  // namespace window

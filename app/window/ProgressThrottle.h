// Decides which progress reports reach the window. The parser reports after
// every character and the writer after every node; showing each one would
// cost a cross-thread round trip and two repaints per report, far more than
// the translation itself. A report is passed on only when its numbers differ
// from the ones shown and the last one shown is at least one screen refresh
// old; whatever was held back is handed out by TakePending at the end of a
// file, so a display always ends on the last numbers reported.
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
    bool Offer(std::int32_t done, std::int32_t total);

    // The last numbers offered but not shown, if any; they count as shown.
    std::optional<ProgressNumbers> TakePending();

    // The display was set to these numbers by other means.
    void Shown(std::int32_t done, std::int32_t total);

private:
    Clock::duration interval_;
    Now now_;
    ProgressNumbers offered_;
    ProgressNumbers shown_;
    bool anyOffered_ = false;
    bool anyShown_ = false;
    Clock::time_point lastShown_{};
};

// The time between two frames of the screen, for a refresh rate in hertz;
// rates that cannot be right fall back to 60 Hz.
ProgressThrottle::Clock::duration FrameInterval(double refreshRate);

}  // namespace window

// Report filtering for the progress displays: the part of Offer that runs
// when the numbers changed.
#include "app/windowcore/ProgressThrottle.h"

#include <algorithm>

namespace window {

ProgressThrottle::ProgressThrottle(Clock::duration interval, Now now) : interval_(interval), now_(now) {}

bool ProgressThrottle::OfferChanged(std::int32_t done, std::int32_t total) {
    ProgressNumbers numbers{done, total};
    offered_ = numbers;
    anyOffered_ = true;
    // Going back to the shown numbers leaves nothing pending, because offered_ was updated first.
    if (anyShown_ && numbers == shown_) return false;
    ++changesSinceRead_;
    // A skipped change has already been counted, so the next plan still sees the full rate.
    if (changesToSkip_ > 0) {
        --changesToSkip_;
        return false;
    }
    Clock::time_point now = now_();
    PlanNextRead(now);
    if (anyShown_ && now - lastShown_ < interval_) return false;
    shown_ = numbers;
    anyShown_ = true;
    lastShown_ = now;
    return true;
}

void ProgressThrottle::PlanNextRead(Clock::time_point now) {
    if (anyRead_) {
        double elapsed = std::chrono::duration<double>(now - lastRead_).count();
        double quarterFrame = std::chrono::duration<double>(interval_).count() / 4;
        // With a 16 ms interval, 10 changes in 2 ms give 10 * 4 / 2 = 20 skips; one change in 20
        // ms gives 0.2, cut to 0, so the next change reads the clock. No elapsed time gives the
        // maximum.
        double expected = elapsed > 0 ? changesSinceRead_ * quarterFrame / elapsed : kMaxChangesUnread;
        changesToSkip_ = static_cast<int>(std::clamp(expected, 0.0, double(kMaxChangesUnread)));
    }
    anyRead_ = true;
    lastRead_ = now;
    changesSinceRead_ = 0;
}

std::optional<ProgressNumbers> ProgressThrottle::TakePending() {
    // Until something is shown, shown_ holds a default 0/0 that must not count as a match.
    if (!anyOffered_ || (anyShown_ && offered_ == shown_)) return std::nullopt;
    shown_ = offered_;
    anyShown_ = true;
    return offered_;
}

void ProgressThrottle::Shown(std::int32_t done, std::int32_t total) {
    // Setting offered_ as well drops any report still held back.
    shown_ = offered_ = ProgressNumbers{done, total};
    anyShown_ = anyOffered_ = true;
}

ProgressThrottle::Clock::duration FrameInterval(double refreshRate) {
    // The negated test also sends NaN to 60 Hz.
    if (!(refreshRate >= 10.0 && refreshRate <= 1000.0)) refreshRate = 60.0;
    return std::chrono::duration_cast<ProgressThrottle::Clock::duration>(
        std::chrono::duration<double>(1.0 / refreshRate));
}

}  // namespace window

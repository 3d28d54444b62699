// Report filtering for the progress displays. Offer runs once per parsed
// character, so its common case (same numbers as last time) returns before
// reading the clock.
#include "app/window/ProgressThrottle.h"

namespace window {

ProgressThrottle::ProgressThrottle(Clock::duration interval, Now now) : interval_(interval), now_(now) {}

bool ProgressThrottle::Offer(std::int32_t done, std::int32_t total) {
    ProgressNumbers numbers{done, total};
    if (anyOffered_ && numbers == offered_) return false;
    offered_ = numbers;
    anyOffered_ = true;
    if (anyShown_ && numbers == shown_) return false;
    Clock::time_point now = now_();
    if (anyShown_ && now - lastShown_ < interval_) return false;
    shown_ = numbers;
    anyShown_ = true;
    lastShown_ = now;
    return true;
}

std::optional<ProgressNumbers> ProgressThrottle::TakePending() {
    if (!anyOffered_ || (anyShown_ && offered_ == shown_)) return std::nullopt;
    shown_ = offered_;
    anyShown_ = true;
    return offered_;
}

void ProgressThrottle::Shown(std::int32_t done, std::int32_t total) {
    shown_ = offered_ = ProgressNumbers{done, total};
    anyShown_ = anyOffered_ = true;
}

ProgressThrottle::Clock::duration FrameInterval(double refreshRate) {
    if (!(refreshRate >= 10.0 && refreshRate <= 1000.0)) refreshRate = 60.0;
    return std::chrono::duration_cast<ProgressThrottle::Clock::duration>(
        std::chrono::duration<double>(1.0 / refreshRate));
}

}  // namespace window

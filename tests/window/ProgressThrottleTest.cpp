// Which progress reports reach the displays: changed numbers at most once a
// frame, nothing for repeats, and whatever was held back at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "app/windowcore/ProgressThrottle.h"

namespace {

using window::ProgressNumbers;
using window::ProgressThrottle;
using namespace std::chrono_literals;

ProgressThrottle::Clock::time_point g_now;
int g_clockReads = 0;
ProgressThrottle::Clock::time_point FakeNow() {
    ++g_clockReads;
    return g_now;
}

struct Offer {
    int atMs, done, total;
    bool shown;
};

struct Case {
    const char* name;
    std::vector<Offer> offers;
    std::optional<ProgressNumbers> pending;
};

TEST(ProgressThrottleTest, ShowsChangesAtMostOncePerFrameAndKeepsTheLastNumbers) {
    const Case cases[] = {
        {"first report is shown at once", {{0, 1, 10, true}}, std::nullopt},
        {"repeats are never shown", {{0, 1, 10, true}, {50, 1, 10, false}, {100, 1, 10, false}}, std::nullopt},
        {"changes within a frame wait",
         {{0, 1, 10, true}, {5, 2, 10, false}, {10, 3, 10, false}},
         ProgressNumbers{3, 10}},
        {"a change a frame later is shown",
         {{0, 1, 10, true}, {5, 2, 10, false}, {16, 3, 10, false}, {17, 4, 10, true}},
         std::nullopt},
        {"a new total counts as a change", {{0, 5, 10, true}, {20, 5, 12, true}}, std::nullopt},
        {"going back to what is shown leaves nothing pending",
         {{0, 1, 10, true}, {5, 2, 10, false}, {6, 1, 10, false}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressThrottle throttle(17ms, &FakeNow);
        auto start = ProgressThrottle::Clock::time_point{} + 1h;
        for (const Offer& offer : c.offers) {
            g_now = start + std::chrono::milliseconds(offer.atMs);
            EXPECT_EQ(throttle.Offer(offer.done, offer.total), offer.shown) << offer.atMs << "ms";
        }
        EXPECT_EQ(throttle.TakePending(), c.pending);
        EXPECT_EQ(throttle.TakePending(), std::nullopt);
    }
}

// The parser reports after every character: a run of the same numbers
// must not even read the clock.
TEST(ProgressThrottleTest, RepeatedNumbersDoNotReadTheClock) {
    ProgressThrottle throttle(17ms, &FakeNow);
    throttle.Offer(1, 100);
    g_clockReads = 0;
    for (int i = 0; i < 1000; ++i) throttle.Offer(1, 100);
    EXPECT_EQ(g_clockReads, 0);
}

TEST(ProgressThrottleTest, NumbersShownOtherwiseAreNotPending) {
    ProgressThrottle throttle(17ms, &FakeNow);
    g_now = ProgressThrottle::Clock::time_point{} + 1h;
    throttle.Offer(7, 9);
    throttle.Offer(8, 9);
    throttle.Shown(0, 0);
    EXPECT_EQ(throttle.TakePending(), std::nullopt);
    EXPECT_FALSE(throttle.Offer(0, 0));
}

TEST(ProgressThrottleTest, FrameIntervalFollowsTheRefreshRate) {
    struct Case {
        double rate;
        std::chrono::microseconds expected;
    } cases[] = {{60.0, 16666us}, {144.0, 6944us}, {0.0, 16666us}, {-5.0, 16666us}, {1e9, 16666us}};
    for (const Case& c : cases) {
        auto interval = std::chrono::duration_cast<std::chrono::microseconds>(window::FrameInterval(c.rate));
        EXPECT_EQ(interval, c.expected) << c.rate;
    }
}

// The writer changes its count every few hundred nanoseconds: the clock is
// then read a small fraction of the time, and a change is still shown
// about once a frame.
TEST(ProgressThrottleTest, FastChangesReadTheClockRarelyAndStillShowEveryFrame) {
    struct Case {
        std::chrono::nanoseconds step;
        int changes;
        int maxReads, minShown, maxShown;
    } cases[] = {
        // 1,000,000 changes over 100 ms: about six frames.
        {100ns, 1000000, 1000000 / 200, 5, 7},
        // 100 changes over 100 ms: fewer reads skipped, still one a frame.
        {1ms, 100, 100, 5, 7},
    };
    for (const Case& c : cases) {
        ProgressThrottle throttle(17ms, &FakeNow);
        g_now = ProgressThrottle::Clock::time_point{} + 1h;
        g_clockReads = 0;
        int shown = 0;
        for (int i = 1; i <= c.changes; ++i) {
            g_now += c.step;
            if (throttle.Offer(i, c.changes)) ++shown;
        }
        EXPECT_LE(g_clockReads, c.maxReads) << c.step.count();
        EXPECT_GE(shown, c.minShown) << c.step.count();
        EXPECT_LE(shown, c.maxShown) << c.step.count();
        EXPECT_EQ(throttle.TakePending(), (ProgressNumbers{c.changes, c.changes}));
    }
}

}  // namespace

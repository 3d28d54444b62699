// The lock type of the logger's entry lock: a recursive mutex (the thread
// that holds it may take it again). Every log statement takes it, also the
// many below the log level that write nothing, so its cost is paid per
// entry: taking it is one atomic step and releasing it a plain store.
// Waiting is the rare case (two threads logging at once), so a waiting
// thread yields and then sleeps in short steps instead of being woken,
// which is what lets the release do without an atomic step.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

class RecursiveLock {
public:
    void lock() {
        if (TakeAgain()) return;
        for (unsigned attempt = 0; !TryTake(); ++attempt) Pause(attempt);
    }

    bool try_lock() { return TakeAgain() || TryTake(); }

    void unlock() {
        if (--depth_ != 0) return;
        owner_.store(nullptr, std::memory_order_relaxed);
        taken_.store(false, std::memory_order_release);
    }

private:
    // A distinct address per thread identifies the owner.
    static const void* ThisThread() {
        static thread_local const char tag = 0;
        return &tag;
    }

    bool TakeAgain() {
        if (owner_.load(std::memory_order_relaxed) != ThisThread()) return false;
        ++depth_;
        return true;
    }

    bool TryTake() {
        if (taken_.exchange(true, std::memory_order_acquire)) return false;
        owner_.store(ThisThread(), std::memory_order_relaxed);
        depth_ = 1;
        return true;
    }

    static void Pause(unsigned attempt) {
        if (attempt < 64) std::this_thread::yield();
        else std::this_thread::sleep_for(std::chrono::microseconds(50));
    }

    std::atomic<bool> taken_{false};
    std::atomic<const void*> owner_{nullptr};
    std::uint32_t depth_ = 0;  // touched only by the owner
};

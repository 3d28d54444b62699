// The lock type of the logger's entry lock: a recursive mutex (the thread
// that holds it may take it again) whose uncontended take and release are
// one atomic step each. Every log statement takes it, including the many
// below the log level that write nothing, so its cost is paid per entry;
// a waiting thread sleeps on a condition variable.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class RecursiveLock {
public:
    void lock() {
        const void* me = ThisThread();
        if (owner_.load(std::memory_order_relaxed) == me) {
            ++depth_;
            return;
        }
        std::uint32_t expected = kFree;
        if (!state_.compare_exchange_strong(expected, kTaken, std::memory_order_acquire, std::memory_order_relaxed))
            WaitAndTake();
        owner_.store(me, std::memory_order_relaxed);
        depth_ = 1;
    }

    bool try_lock() {
        const void* me = ThisThread();
        if (owner_.load(std::memory_order_relaxed) == me) {
            ++depth_;
            return true;
        }
        std::uint32_t expected = kFree;
        if (!state_.compare_exchange_strong(expected, kTaken, std::memory_order_acquire, std::memory_order_relaxed))
            return false;
        owner_.store(me, std::memory_order_relaxed);
        depth_ = 1;
        return true;
    }

    void unlock() {
        if (--depth_ != 0) return;
        owner_.store(nullptr, std::memory_order_relaxed);
        if (state_.exchange(kFree, std::memory_order_release) == kTakenWithWaiters) WakeOne();
    }

private:
    static constexpr std::uint32_t kFree = 0, kTaken = 1, kTakenWithWaiters = 2;

    // A distinct address per thread identifies the owner.
    static const void* ThisThread() {
        static thread_local const char tag = 0;
        return &tag;
    }

    // Marks the lock as having waiters while taking it, so that every
    // release of a lock someone waited for wakes the next waiter.
    void WaitAndTake() {
        std::unique_lock<std::mutex> guard(waitMutex_);
        while (state_.exchange(kTakenWithWaiters, std::memory_order_acquire) != kFree) wakeUp_.wait(guard);
    }
    void WakeOne() {
        std::lock_guard<std::mutex> guard(waitMutex_);
        wakeUp_.notify_one();
    }

    std::atomic<std::uint32_t> state_{kFree};
    std::atomic<const void*> owner_{nullptr};
    std::uint32_t depth_ = 0;  // touched only by the owner
    std::mutex waitMutex_;
    std::condition_variable wakeUp_;
};

// The entry lock: a thread may take it again while it holds it, another
// thread waits until it is released as often as it was taken, and threads
// that contend for it never share it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/RecursiveLock.h"

namespace {

TEST(EntryLock, HolderTakesItAgainOthersWaitForTheLastRelease) {
    RecursiveLock lock;
    lock.lock();
    lock.lock();
    bool otherGotIt = true;
    std::thread([&] { otherGotIt = lock.try_lock(); }).join();
    EXPECT_FALSE(otherGotIt);
    lock.unlock();
    std::thread([&] { otherGotIt = lock.try_lock(); }).join();
    EXPECT_FALSE(otherGotIt) << "still held once";
    lock.unlock();
    std::thread([&] {
        otherGotIt = lock.try_lock();
        if (otherGotIt) lock.unlock();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(EntryLock, ContendingThreadsNeverHoldItTogether) {
    RecursiveLock lock;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    long long total = 0;  // guarded by the lock only
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                lock.lock();
                lock.lock();
                if (inside.fetch_add(1) != 0) overlapped = true;
                ++total;
                inside.fetch_sub(1);
                lock.unlock();
                lock.unlock();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(total, 4 * 20000);
}

}  // namespace

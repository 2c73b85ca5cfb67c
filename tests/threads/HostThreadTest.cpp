/*
 * Checks that a registered host method runs on the thread that calls it, while another thread
 * keeps adding, calling and removing a different method.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/host/HostRegistry.h"

using namespace engine;

namespace {

constexpr const char* kActivity = "org/cleanup/game/AppActivity";

// The host calls the banner callback from threads of its own while the frame
// thread calls host methods and (at start-up) registers them.
TEST(HostThreads, NativeMethodRunsOnEachCallersThreadWhileTheRegistryChanges) {
    HostRegistry* host = HostRegistry::getInstance();
    host->clear();
    std::mutex m;
    std::set<std::thread::id> ranOn;
    // Counted outside the lock, so it has to be atomic; the set beside it relies on the mutex.
    std::atomic<int> calls{0};
    host->registerStaticMethod(kActivity, "BannerAdLoaded", "(F)V", [&](const HostArgs&) -> HostValue {
        ++calls;
        std::lock_guard<std::mutex> lock(m);
        ranOn.insert(std::this_thread::get_id());
        return {};
    });

    constexpr int kThreads = 4;
    constexpr int kCalls = 200;
    // Four callers plus this thread: nobody starts until all five have arrived.
    std::latch start(kThreads + 1);
    std::vector<std::thread> callers;
    std::set<std::thread::id> callerIds;
    for (int t = 0; t < kThreads; ++t) {
        callers.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < kCalls; ++i) host->callStaticMethod(kActivity, "BannerAdLoaded", "(F)V", {0.1f});
        });
        // No caller can finish before this thread reaches the latch, so all four are alive
        // together and their ids differ.
        callerIds.insert(callers.back().get_id());
    }
    start.arrive_and_wait();
    for (int i = 0; i < 500; ++i) {
        host->registerStaticMethod(kActivity, "showFullAd", "()V", HostRegistry::voidMethod([] {}));
        host->callStaticVoidMethod(kActivity, "showFullAd");
        host->unregisterStaticMethod(kActivity, "showFullAd", "()V");
    }
    // Joining first lets ranOn be read without the mutex.
    for (auto& t : callers) t.join();

    EXPECT_EQ(calls.load(), kThreads * kCalls);
    EXPECT_EQ(ranOn, callerIds);
    host->clear();
}

}  // namespace

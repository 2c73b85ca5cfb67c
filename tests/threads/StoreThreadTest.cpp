/*
 * Runs the key-value store and the file lookup from several threads at once. The fixture gives
 * each test a fresh scratch directory as the writable path, and latches line the threads up so
 * that their work overlaps. Checks on final values come after the joins, when no other thread is
 * writing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
using testing_support::ScratchDir;

namespace {

struct StoreThreads : ::testing::Test {
    ScratchDir dir;
    void SetUp() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setWritablePath(dir.path());
    }
    // Runs before the dir member is destroyed, so the store and the writable path are let go while
    // the directory still exists.
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->reset();
    }
};

// The levels write their flags on the frame thread while the host's banner
// callback writes and flushes from its own.
TEST_F(StoreThreads, FrameThreadAndBannerThreadWritingAtOnceLoseNothing) {
    UserDefault* store = UserDefault::getInstance();
    constexpr int kBanners = 300;
    std::latch start(3);
    std::thread banner([&] {
        start.arrive_and_wait();
        for (int i = 1; i <= kBanners; ++i) {
            // Falls with each step, from 299/300 to exactly 0 at i = 300. The reader's check
            // depends on it never rising.
            store->setFloatForKey("AdScaleRatio", 1.0f - static_cast<float>(i) / kBanners);
            if (i % 10 == 0) store->flush();
        }
    });
    std::thread reader([&] {
        start.arrive_and_wait();
        // Equals the default passed below, so a read before the first banner write passes too.
        float last = 1.0f;
        for (int i = 0; i < 2000; ++i) {
            float now = store->getFloatForKey("AdScaleRatio", 1.0f);
            EXPECT_LE(now, last) << "a read saw a value from the past";
            last = now;
        }
    });
    start.arrive_and_wait();
    for (int round = 0; round < 20; ++round) {
        for (int level = 3; level <= 8; ++level) store->setBoolForKey("Level" + std::to_string(level), true);
        store->setIntegerForKey("round", round);
        store->flushIfDirty();
    }
    banner.join();
    reader.join();
    // Both threads are done, so this flush covers whatever they wrote after the last one in the
    // loop.
    ASSERT_TRUE(store->flushIfDirty());

    // Dropping the instance makes the checks below read through a new one, not the one that took
    // the writes.
    UserDefault::destroyInstance();
    UserDefault* again = UserDefault::getInstance();
    for (int level = 3; level <= 8; ++level) EXPECT_TRUE(again->getBoolForKey("Level" + std::to_string(level)));
    // Rounds run from 0 to 19, so the last write wins.
    EXPECT_EQ(again->getIntegerForKey("round"), 19);
    EXPECT_FLOAT_EQ(again->getFloatForKey("AdScaleRatio", -1), 0.0f);
}

TEST_F(StoreThreads, FirstUseFromManyThreadsMakesOneStore) {
    constexpr int kThreads = 8;
    // Sized up front: each thread fills only its own element, so the vector needs no lock.
    std::vector<UserDefault*> seen(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[static_cast<size_t>(i)] = UserDefault::getInstance();
            seen[static_cast<size_t>(i)]->setIntegerForKey("t" + std::to_string(i), i);
        });
    }
    for (auto& t : threads) t.join();
    // A set keeps one copy of equal pointers, so size 1 means every thread got the same store.
    EXPECT_EQ(std::set<UserDefault*>(seen.begin(), seen.end()).size(), 1u);
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(seen[0]->getIntegerForKey("t" + std::to_string(i), -1), i);
}

TEST_F(StoreThreads, LookupsWhileTheSearchPathsChange) {
    // Both directories hold x.png, so a lookup has a right answer whichever path is set at that
    // moment.
    dir.write("a/x.png", "a");
    dir.write("b/x.png", "b");
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({dir.file("a")});
    std::atomic<bool> done{false};
    std::thread looker([&] {
        while (!done) {
            std::string found = files->fullPathForFilename("x.png");
            EXPECT_TRUE(found == dir.file("a/x.png") || found == dir.file("b/x.png")) << found;
        }
    });
    for (int i = 0; i < 500; ++i) {
        // Even i picks b and odd i picks a; as the path starts at a, every call switches it.
        files->setSearchPaths({dir.file(i % 2 ? "a" : "b")});
        files->setWritablePath(dir.path());
    }
    // The looker loops until it sees this, so it must be set before the join.
    done = true;
    looker.join();
}

}  // namespace

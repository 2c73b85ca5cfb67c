/*
 * Checks node scheduling by stepping a running scene through simulated time and counting
 * callbacks. Timed callbacks go by a key, which replaces, cancels or queries them. They advance
 * while their node is in the running scene and end when it is removed.
 */
#include <gtest/gtest.h>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

struct SchedulerFixture : ::testing::Test {
    EngineDriver driver;
    Scene* scene = nullptr;
    void SetUp() override {
        scene = Scene::create();
        driver.run(scene);
    }
};

TEST_F(SchedulerFixture, PendingOneShotRequestedAgainRunsOnceWithTheNewDelay) {
    int runs = 0;
    scene->scheduleOnce([&](float) { ++runs; }, 1.0f, "hint");
    driver.stepSeconds(0.5f);
    // The same key replaces the pending request and restarts its delay: it is now due at 1.5 s
    // instead of 1.0, so nothing has run at 1.4 and one run has happened by 1.6.
    scene->scheduleOnce([&](float) { ++runs; }, 1.0f, "hint");
    driver.stepSeconds(0.9f);  // 1.4 s after the first request, 0.9 s after the second
    EXPECT_EQ(runs, 0);
    driver.stepSeconds(0.2f);
    EXPECT_EQ(runs, 1);
    driver.stepSeconds(3.0f);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerFixture, IntervalRepeatCountAndFirstDelay) {
    std::vector<double> at;
    // Four runs: one after the delay, then three more 0.1 s apart.
    scene->schedule([&](float) { at.push_back(driver.time()); }, 0.1f, 3, 0.5f, "tick");
    driver.stepSeconds(2.0f);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0], 0.5 + 1.0 / 60, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(at[3] - at[0], 0.3, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(scene->isScheduled("tick"));
}

TEST_F(SchedulerFixture, CallbackMayUnscheduleItselfAndUnschedulingNothingIsHarmless) {
    int runs = 0;
    scene->schedule(
        [&](float) {
            // The key is dropped while its own callback is running. Two seconds leave room for
            // about twenty runs, so a cancel that failed would show.
            if (++runs == 3) scene->unschedule("tick");
        },
        0.1f, "tick");
    scene->unschedule("never-scheduled");
    driver.stepSeconds(2.0f);
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerFixture, SchedulesMadeBeforeRunningWaitAndEndWithTheNode) {
    Layer* layer = Layer::create();
    // Without this reference the layer could lapse during the frames stepped before a parent
    // adopts it; the release() at the end balances it.
    layer->retain();  // held by the test, not yet by a parent
    int runs = 0;
    layer->scheduleOnce([&](float) { ++runs; }, 0.1f, "once");
    driver.stepSeconds(1.0f);
    EXPECT_EQ(runs, 0);  // the layer is not in a running scene yet
    scene->addChild(layer);
    driver.stepSeconds(0.2f);
    EXPECT_EQ(runs, 1);

    layer->schedule([&](float) { ++runs; }, 0.1f, "tick");
    layer->removeFromParent();
    driver.stepSeconds(1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(layer->isScheduled("tick"));
    layer->release();
}

TEST_F(SchedulerFixture, PerFrameUpdatesRunEveryFrame) {
    struct Counter : Node {
        int frames = 0;
        void update(float) override { ++frames; }
    };
    auto* c = createAutoreleased<Counter>();
    scene->addChild(c);
    c->scheduleUpdate();
    driver.step(10);
    EXPECT_EQ(c->frames, 10);
    c->unscheduleUpdate();
    driver.step(5);
    EXPECT_EQ(c->frames, 10);
}

}  // namespace

/*
 * Drives the director through the test driver and checks scene switching, the frame clock and the
 * mapping between window pixels and design points. The scene tests request a push, pop or replace,
 * step the driver once so the request takes effect, then look at the running scene, the stack size
 * or a log of lifecycle events. The log is compared whole, so a missing, extra or reordered event
 * fails the test. The clock test calls the main loop directly to choose its own time steps, and
 * the last test sets up a new driver for each window size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

// Appends one entry to a shared log per lifecycle hook, after the base class has done its part.
// Several probes write to the same vector, so the log shows the order between scenes as well as
// within one.
struct Probe : Scene {
    std::vector<std::string>* events = nullptr;
    std::string id;
    static Probe* make(std::vector<std::string>* ev, const std::string& id) {
        Probe* p = createAutoreleased<Probe>();
        // Set before the scene reaches the director: the hooks use this pointer without a null
        // check.
        p->events = ev;
        p->id = id;
        return p;
    }
    void onEnter() override {
        Scene::onEnter();
        events->push_back(id + ".enter");
    }
    void onExit() override {
        Scene::onExit();
        events->push_back(id + ".exit");
    }
    void cleanup() override {
        Scene::cleanup();
        events->push_back(id + ".cleanup");
    }
};

TEST(Director, SceneChangesTakeEffectAtTheStartOfTheNextFrame) {
    std::vector<std::string> ev;  // outlives the driver, which ends the scenes
    EngineDriver driver;
    Probe* a = Probe::make(&ev, "a");
    driver.run(a);
    EXPECT_EQ(ev, (std::vector<std::string>{"a.enter"}));

    Probe* b = Probe::make(&ev, "b");
    Director::getInstance()->replaceScene(b);
    EXPECT_EQ(driver.runningScene(), a);  // still a until the next frame
    // a must be checked before the step, since the step cleans it up and the test does not use it
    // through its pointer again.
    EXPECT_TRUE(a->isRunning());
    driver.step();
    EXPECT_EQ(driver.runningScene(), b);
    EXPECT_EQ(ev, (std::vector<std::string>{"a.enter", "a.exit", "a.cleanup", "b.enter"}));
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
}

TEST(Director, PushPausesTheCoveredSceneWhichKeepsItsRemainingTime) {
    std::vector<std::string> ev;  // outlives the driver, which ends the scenes
    EngineDriver driver;
    Probe* a = Probe::make(&ev, "a");
    driver.run(a);
    int fired = 0;
    // Needs half a second of a's own running time: a quarter passes before the push and the rest
    // only after the pop.
    a->scheduleOnce([&](float) { ++fired; }, 0.5f, "once");
    driver.stepSeconds(0.25f);

    Director::getInstance()->pushScene(Probe::make(&ev, "b"));
    driver.step();
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 2u);
    // Four times the full delay passes while a is covered, so a timer that kept counting would
    // have fired here.
    driver.stepSeconds(2.0f);
    EXPECT_EQ(fired, 0);

    Director::getInstance()->popScene();
    driver.step();
    EXPECT_EQ(driver.runningScene(), a);
    // The push gives a an exit but no cleanup, which is why its timer survives. b is popped for
    // good, so it gets both, and a then enters a second time.
    EXPECT_EQ(ev, (std::vector<std::string>{"a.enter", "a.exit", "b.enter", "b.exit", "b.cleanup", "a.enter"}));
    // About 0.45 s of the 0.5 s have now run for a. The next 0.1 s carries it past the mark, and
    // it fires once.
    driver.stepSeconds(0.2f);
    EXPECT_EQ(fired, 0);
    driver.stepSeconds(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST(Director, ReplacingWithNothingKeepsTheRunningScene) {
    std::vector<std::string> ev;  // outlives the driver, which ends the scenes
    EngineDriver driver;
    Probe* a = Probe::make(&ev, "a");
    driver.run(a);
    Director::getInstance()->replaceScene(nullptr);
    driver.step();
    EXPECT_EQ(driver.runningScene(), a);
    EXPECT_TRUE(a->isRunning());
}

TEST(Director, ReplaceClearingStackDropsCoveredScenes) {
    std::vector<std::string> ev;  // outlives the driver, which ends the scenes
    EngineDriver driver;
    driver.run(Probe::make(&ev, "a"));
    Director::getInstance()->pushScene(Probe::make(&ev, "b"));
    driver.step();
    Director::getInstance()->replaceSceneClearingStack(Probe::make(&ev, "c"));
    driver.step();
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
    // a already exited when b covered it, so clearing the stack adds only its cleanup. Both old
    // scenes are finished, top one first, before c enters.
    EXPECT_EQ(
        ev, (std::vector<std::string>{"a.enter", "a.exit", "b.enter", "b.exit", "b.cleanup", "a.cleanup", "c.enter"}));
}

TEST(Director, StoppedLoopDoesNotAdvanceAndRestartsWithoutAHugeStep) {
    EngineDriver driver;
    Scene* s = Scene::create();
    driver.run(s);
    std::vector<float> steps;
    s->schedule([&](float dt) { steps.push_back(dt); }, 0.0f, "tick");
    Director* d = Director::getInstance();
    d->stopAnimation();
    d->mainLoop(5.0f);
    EXPECT_TRUE(steps.empty());
    d->startAnimation();
    d->mainLoop(5.0f);  // the first frame back steps by zero
    d->mainLoop(1.0f / 60);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_FLOAT_EQ(steps[0], 0.0f);
    EXPECT_FLOAT_EQ(steps[1], 1.0f / 60);
}

// Pixels count y down from the top and points count y up from the bottom, and each axis scales on
// its own. For a 1280x720 window and a 1024x768 design, pixel (640, 360) gives x = 640 * 1024 /
// 1280 = 512 and y = (720 - 360) * 768 / 720 = 384.
TEST(View, ExactFitMapsWindowPixelsOntoTheDesignSpaceAndBack) {
    struct Case {
        Size window;
        Size design;  // empty: no view at all, the window is the default design size
        Vec2 pixel;
        Vec2 point;
    };
    const Case cases[] = {
        {{1280, 720}, {1024, 768}, {640, 360}, {512, 384}},
        {{720, 1280}, {768, 1024}, {0, 1280}, {0, 0}},
        {{800, 800}, {1024, 1024}, {800, 0}, {1024, 1024}},
        {{1024, 768}, {}, {100, 68}, {100, 700}},
    };
    for (const Case& c : cases) {
        EngineDriver driver(c.window);
        Director* d = Director::getInstance();
        if (c.design.isEmpty())
            d->setOpenGLView(nullptr);
        else
            d->getOpenGLView()->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::EXACT_FIT);
        const Size design = c.design.isEmpty() ? Size{View::kDefaultWidth, View::kDefaultHeight} : c.design;
        EXPECT_EQ(d->getWinSize(), design);
        Vec2 p = d->convertToGL(c.pixel);
        EXPECT_NEAR(p.x, c.point.x, 1e-3);
        EXPECT_NEAR(p.y, c.point.y, 1e-3);
        Vec2 back = d->convertToUI(c.point);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
        // Created after the design size is set, because the layer is expected to take its content
        // size from the director.
        Layer* layer = Layer::create();
        EXPECT_EQ(layer->getContentSize(), design);
    }
}

}  // namespace

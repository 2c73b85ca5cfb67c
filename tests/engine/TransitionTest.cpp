// Scene changes inside a transition: who runs while it plays, who is paused
// or ended afterwards, and how the tiled fade looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/TransitionFadeTiles.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/OffscreenDevice.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

// Records its life and counts the frames its schedule sees.
struct Probe : Scene {
    // Stays null until make sets it, and the overrides below push into it unchecked, so a probe
    // has to be built through make before it enters a stage.
    std::vector<std::string>* events = nullptr;
    std::string id;
    int ticks = 0;
    // The scheduled lambda holds a bare pointer to the probe it is scheduled on. The probe comes
    // back autoreleased, so a test that needs it after the engine lets go must hold its own
    // reference, as keepB does below.
    static Probe* make(std::vector<std::string>* ev, const std::string& id) {
        Probe* p = createAutoreleased<Probe>();
        p->events = ev;
        p->id = id;
        p->schedule([p](float) { ++p->ticks; }, 0, "tick");
        return p;
    }
    // Each override calls the base first and records afterwards, so an entry means the engine's
    // part of that step is done. The tests compare these entries in exact order.
    void onEnter() override {
        Scene::onEnter();
        events->push_back(id + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        events->push_back(id + ".entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        events->push_back(id + ".leaving");
    }
    void onExit() override {
        Scene::onExit();
        events->push_back(id + ".exit");
    }
    // This entry tells an ended scene from a covered one: both log an exit, but a scene still on
    // the stack logs no cleanup.
    void cleanup() override {
        Scene::cleanup();
        events->push_back(id + ".cleanup");
    }
};

using Events = std::vector<std::string>;

// Follows one push from its first frame to the pop that undoes it. The event list is cleared
// before each half, so the comparisons see just the steps of that half.
TEST(Transition, PushedSceneFadesInOverOneSecondWhileBothRunThenTheCoveredOneIsPaused) {
    Events ev;  // outlives the driver, which ends the scenes
    EngineDriver driver;
    Probe* a = Probe::make(&ev, "a");
    driver.run(a);
    Probe* b = Probe::make(&ev, "b");
    Director::getInstance()->pushScene(TransitionFadeTiles::create(1.0f, b));
    // Clearing after the push also shows that pushScene only asks for the change: a.leaving and
    // b.enter must still arrive in the step below.
    ev.clear();

    driver.step();
    EXPECT_TRUE(driver.runningScene()->isTransition());
    EXPECT_EQ(ev, (Events{"a.leaving", "b.enter"}));
    // Sampled once the transition is on screen, so the later growth can only come from frames
    // inside it.
    const int aBefore = a->ticks, bBefore = b->ticks;
    driver.stepSeconds(0.5f);
    EXPECT_GT(a->ticks, aBefore);
    EXPECT_GT(b->ticks, bBefore);
    EXPECT_TRUE(driver.runningScene()->isTransition());

    driver.stepSeconds(0.5f);  // the transition's last frame asks for b
    // The request made by the last frame is taken up in a further step, and that is when the
    // transition gives way to b.
    driver.step();
    EXPECT_EQ(driver.runningScene(), b);
    // There is no a.cleanup, because a stays on the stack under b, and b.entered comes only after
    // a has left.
    EXPECT_EQ(ev, (Events{"a.leaving", "b.enter", "a.exit", "b.entered"}));
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 2u);
    EXPECT_FALSE(a->isRunning());
    const int aCovered = a->ticks;
    driver.stepSeconds(1);
    EXPECT_EQ(a->ticks, aCovered);

    ev.clear();
    Director::getInstance()->popScene();
    driver.step();
    EXPECT_EQ(driver.runningScene(), a);
    // A plain pop has no transition, so b leaves and ends and a enters again, all in one step.
    EXPECT_EQ(ev, (Events{"b.leaving", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
    EXPECT_GT(a->ticks, aCovered);
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
}

// The covered scene's timer counts the transition's second, then waits
// while covered, and runs out after the pop.
TEST(Transition, CoveredScenesTimerRunsOutOnlyAfterThePop) {
    // The timer is set to 1.2 seconds and the transition uses up 1.0 of them, so about 0.2 remain.
    // They must still remain after the long covered wait and run out 0.2 seconds after the pop.
    Events ev;
    EngineDriver driver;
    Probe* a = Probe::make(&ev, "a");
    driver.run(a);
    // A negative time marks a timer that has not fired.
    double firedAt = -1;
    Director::getInstance()->pushScene(TransitionFadeTiles::create(1.0f, Probe::make(&ev, "b")));
    // Set before the first step of the transition, so the timer sees the transition's whole
    // second.
    a->scheduleOnce([&](float) { firedAt = driver.time(); }, 1.2f, "finish");
    driver.stepSeconds(5);
    EXPECT_LT(firedAt, 0);
    const double popped = driver.time();
    Director::getInstance()->popScene();
    driver.stepSeconds(1);
    ASSERT_GE(firedAt, 0);
    EXPECT_NEAR(firedAt - popped, 0.2, 0.05);
}

// Unlike a push, a replace takes a off the stack: a.cleanup follows a.exit, before b.entered, and
// one scene is left.
TEST(Transition, ReplacingThroughATransitionEndsTheOutgoingScene) {
    Events ev;
    EngineDriver driver;
    Probe* a = Probe::make(&ev, "a");
    driver.run(a);
    ev.clear();
    Director::getInstance()->replaceScene(TransitionFadeTiles::create(0.5f, Probe::make(&ev, "b")));
    // The 0.1 seconds beyond the fade leave room for the step that swaps the transition for b.
    driver.stepSeconds(0.6f);
    EXPECT_EQ(ev, (Events{"a.leaving", "b.enter", "a.exit", "a.cleanup", "b.entered"}));
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
}

TEST(Transition, ASceneChangeDuringTheTransitionWinsAndLeavesNoSceneHalfRunning) {
    Events ev;
    EngineDriver driver;
    Probe* a = Probe::make(&ev, "a");
    driver.run(a);
    Probe* b = Probe::make(&ev, "b");
    RefPtr<Probe> keepB(b);  // the cut-short transition lets go of it
    Probe* c = nullptr;
    Director::getInstance()->pushScene(TransitionFadeTiles::create(1.0f, b));
    // Fires 0.3 seconds into a transition of one second, so the replace arrives while a and b are
    // both running.
    b->scheduleOnce(
        [&](float) {
            c = Probe::make(&ev, "c");
            Director::getInstance()->replaceScene(c);
        },
        0.3f, "leave");
    driver.stepSeconds(0.5f);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(driver.runningScene(), c);
    EXPECT_TRUE(c->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 2u);  // a stays covered, as after any push
    // The list was not cleared, so it still begins with a's and b's first entries, and only the
    // last six count here. There is no b.entered among them: b is taken down without having
    // finished its entrance.
    Events tail(ev.end() - 6, ev.end());
    EXPECT_EQ(tail, (Events{"a.exit", "b.leaving", "b.exit", "b.cleanup", "c.enter", "c.entered"}));
    // Runs past the moment the cut-short transition would have ended, to show that it does not
    // bring b back.
    driver.stepSeconds(1);
    EXPECT_EQ(driver.runningScene(), c);
}

// create gives null both for a missing scene and for the one already running. Pushing that null
// changes nothing, so the result can be passed on unchecked.
TEST(Transition, NoTransitionWithoutANewSceneToGoTo) {
    Events ev;
    EngineDriver driver;
    Probe* a = Probe::make(&ev, "a");
    driver.run(a);
    EXPECT_EQ(TransitionFadeTiles::create(1, nullptr), nullptr);
    EXPECT_EQ(TransitionFadeTiles::create(1, a), nullptr);
    Director::getInstance()->pushScene(TransitionFadeTiles::create(1, nullptr));
    driver.step();
    EXPECT_EQ(driver.runningScene(), a);
}

TEST(TransitionFadeTiles, TilesFadeOneDiagonalAfterAnotherFromTheTopRight) {
    const int cols = TransitionFadeTiles::columnsFor({1024, 768}), rows = TransitionFadeTiles::kRows;
    EXPECT_EQ(cols, 16);
    // Columns count from the left and rows from the bottom, so (cols - 1, rows - 1) is the top
    // right tile. The last argument is the progress from 0 to 1, and 255 is a tile still whole.
    auto at = [&](int c, int r, float t) { return TransitionFadeTiles::tileOpacity(c, r, cols, rows, t); };
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            EXPECT_EQ(at(c, r, 0), 255);
            EXPECT_EQ(at(c, r, 1), 0);
        }
    EXPECT_EQ(at(cols - 1, rows - 1, 0.5f), 0);
    EXPECT_EQ(at(0, 0, 0.5f), 255);
    for (float t : {0.2f, 0.5f, 0.8f}) {
        // Away from the top right, along the top row and down the right
        // column, the tiles are ever less faded...
        for (int c = cols - 2; c >= 0; --c) EXPECT_GE(at(c, rows - 1, t), at(c + 1, rows - 1, t)) << t;
        for (int r = rows - 2; r >= 0; --r) EXPECT_GE(at(cols - 1, r, t), at(cols - 1, r + 1, t)) << t;
        // ...and the tiles of one diagonal fade together.
        EXPECT_EQ(at(cols - 1, rows - 4, t), at(cols - 4, rows - 1, t));
        // All four tiles compared lie three steps from the corner: 0 + 3 and 3 + 0 above, 1 + 2
        // and 2 + 1 here.
        EXPECT_EQ(at(cols - 2, rows - 3, t), at(cols - 3, rows - 2, t));
    }
}

// The two scenes on the offscreen device: red going, blue coming.
TEST(TransitionFadeTiles, OutgoingSceneGivesWayFromTheTopRightCorner) {
    // The view and the device have the same size, so a scene position is also a pixel position.
    EngineDriver driver({64, 48});
    testing_support::OffscreenDevice device;
    if (!device.open(64, 48)) GTEST_SKIP() << device.whyNot();
    {
        SdlRenderer& renderer = *device.renderer();
        auto filled = [](Color4B c) {
            Scene* s = Scene::create();
            std::vector<uint8_t> px(64 * 48 * 4);
            for (size_t i = 0; i < px.size(); i += 4) {
                px[i] = c.r;
                px[i + 1] = c.g;
                px[i + 2] = c.b;
                px[i + 3] = c.a;
            }
            Sprite* all = Sprite::createWithTexture(Texture2D::createWithPixels(64, 48, std::move(px), "fill"));
            // Anchored at its corner, the sprite covers the whole view from the origin.
            all->setAnchorPoint({0, 0});
            s->addChild(all);
            return s;
        };
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        // The pixels arrive top row first, while y counts from the bottom, hence the flip. For
        // (62, 46) that is row 48 - 1 - 46 = 1, pixel 64 + 62 = 126, byte 504.
        auto colourAt = [&](int x, int y) {
            EXPECT_TRUE(renderer.readPixels(px, w, h));
            const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            return std::vector<int>{p[0], p[1], p[2]};
        };
        const std::vector<int> red{255, 0, 0}, blue{0, 0, 255};
        driver.run(filled({255, 0, 0, 255}));
        Director::getInstance()->pushScene(TransitionFadeTiles::create(1.0f, filled({0, 0, 255, 255})));
        driver.step();  // the first frame already counts: the top right starts to go
        EXPECT_GT(colourAt(62, 46)[0], 200);
        EXPECT_EQ(colourAt(1, 1), red);
        driver.stepSeconds(0.5f);
        EXPECT_EQ(colourAt(62, 46), blue);
        EXPECT_EQ(colourAt(1, 1), red);
        // Together with the frames before, this passes the full second and includes the swap to
        // the new scene.
        driver.stepSeconds(0.6f);
        EXPECT_EQ(colourAt(62, 46), blue);
        EXPECT_EQ(colourAt(1, 1), blue);
        EXPECT_FALSE(driver.runningScene()->isTransition());
        // The device is declared after the driver and so is destroyed first. The scenes and their
        // textures have to go here, while the renderer still exists.
        Director::getInstance()->reset();
    }
}

}  // namespace

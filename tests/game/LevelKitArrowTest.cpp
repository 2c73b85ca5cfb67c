/*
 * Plays a NextArrow through its whole cycle on a test stage: waiting off the right edge, sliding
 * in under a darkening overlay, taking a single tap and handing over to the next part. Touches
 * reach it the way a level sends them, since the fixture's touch-end handler passes the point to
 * tap along with a callback that counts. Game time moves only when a test steps it, so each check
 * belongs to a known moment after enter or a tap.
 */
#include <gtest/gtest.h>

#include "Classes/levels/first_five/NextArrow.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/PartPan.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/LevelKitStage.h"

using namespace engine;

namespace {

const Vec2 kInView{880, 384};  // just right of the arrow's anchor once it is in

struct Arrow : ::testing::Test {
    LevelKitStage stage;
    NextArrow arrow;
    Sprite* overlay = stage.sprite("black_img.png", {512, 384}, 50);
    int nexts = 0;

    void SetUp() override {
        overlay->setOpacity(0);
        arrow.build(stage.layer, 20);
        // tap decides for itself whether the point counts, so the handler forwards every touch end
        // unfiltered. A test that needs another follow-up replaces this handler.
        stage.ended = [this](Vec2 p) { arrow.tap(p, [this] { ++nexts; }); };
    }
    int taps() const { return stage.game.audio()->playCount("tap.mp3"); }
};

TEST_F(Arrow, ItWaitsOffTheRightEdgeSlidesInAsTheScreenDarkensAndPulsesInWidthOnly) {
    Sprite* s = arrow.sprite();
    EXPECT_EQ(s->getPosition(), Vec2(1200, 384));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.1f, 0.5f));
    stage.game.tap(kInView);  // nothing there yet
    EXPECT_EQ(taps(), 0);

    // The last argument is a delay: after 0.5 s the arrow still stands at 1200, and 0.55 s later
    // it has arrived at 850.
    arrow.enter(overlay, 0, 0.5f);
    stage.game.stepSeconds(0.5f);
    EXPECT_EQ(s->getPositionX(), 1200);
    stage.game.stepSeconds(0.55f);
    EXPECT_EQ(s->getPosition(), Vec2(850, 384));
    EXPECT_EQ(overlay->getOpacity(), 255);
    stage.game.stepSeconds(0.4f);
    EXPECT_GT(s->getScaleX(), 1.1f);
    EXPECT_EQ(s->getScaleY(), 1);
}

TEST_F(Arrow, ATapTakesItOnceBouncesAndLeadsOnAfterTheBounceAndAPause) {
    arrow.enter(overlay, 0, 0);
    stage.game.stepSeconds(0.6f);
    stage.game.tap(kInView);
    EXPECT_EQ(arrow.sprite()->getOpacity(), Opacity::kMark.used);
    EXPECT_EQ(taps(), 1);
    // The follow-up is not run by the tap itself: 0.5 s after it nothing has come, by 0.65 s it
    // has.
    stage.game.stepSeconds(0.5f);
    EXPECT_EQ(nexts, 0);
    stage.game.stepSeconds(0.15f);
    EXPECT_EQ(nexts, 1);
    stage.game.tap(kInView);
    stage.game.stepSeconds(1);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(taps(), 1);
}

TEST_F(Arrow, TheFilterScenesTapSilencesItsWaterBeforeTheTapSound) {
    const unsigned water = AudioEngine::getInstance()->playEffect("tool1.mp3", true);
    arrow.enter(overlay, 0, 0);
    stage.game.stepSeconds(0.6f);
    // Called directly because the fixture's handler leaves out the third argument, which silences
    // running effects. An empty callback is accepted.
    EXPECT_TRUE(arrow.tap(kInView, {}, true));
    EXPECT_FALSE(stage.game.audio()->isPlaying(water));
    EXPECT_EQ(taps(), 1);
}

TEST_F(Arrow, APartPanSlidesBothPartsARaw1024AndBringsTheArrowBackArmedForTheNextPart) {
    Layer* current = Layer::create();
    Layer* next = Layer::create();
    stage.layer->addChild(current);
    stage.layer->addChild(next);
    stage.ended = [&](Vec2 p) { arrow.tap(p, [&] { PartPan::run(current, next, overlay, &arrow); }); };

    arrow.enter(overlay, 0, 0);
    stage.game.stepSeconds(1.0f);
    stage.game.tap(kInView);
    stage.game.stepSeconds(0.65f);  // the pan has begun
    // Both layers are created at the origin, so a value between 0 and 1024 shows that run first
    // moved the next part to the right and is now bringing it in.
    EXPECT_GT(next->getPositionX(), 0);
    EXPECT_LT(next->getPositionX(), 1024);
    stage.game.stepSeconds(1.0f);
    EXPECT_EQ(current->getPosition(), Vec2(-1024, 0));
    EXPECT_EQ(next->getPosition(), Vec2(0, 0));
    EXPECT_EQ(overlay->getOpacity(), 0);
    EXPECT_EQ(arrow.sprite()->getPosition(), Vec2(1200, 384));
    EXPECT_EQ(arrow.sprite()->getOpacity(), Opacity::kMark.armed);

    stage.game.tap(kInView);  // armed, but not in reach until the next entry
    EXPECT_EQ(taps(), 1);
    arrow.enter(overlay, 0, 0);
    stage.game.stepSeconds(0.6f);
    stage.game.tap(kInView);
    EXPECT_EQ(taps(), 2);
}

}  // namespace

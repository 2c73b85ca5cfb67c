/*
 * Taps a handle and follows what one accepted tap sets off: three ticks, a timed turn, the hint
 * and marker being put away, and the level's own step starting through a callback. The handle
 * sprite's opacity carries the armed or used state, so a tap counts only while it has the armed
 * value. The fixture routes touch ends into tap and records what the handle looked like when the
 * callback ran.
 */
#include <gtest/gtest.h>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HandleTurn.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/LevelKitStage.h"

using namespace engine;

namespace {

const Vec2 kValveAt{500, 400};

struct Handle : ::testing::Test {
    LevelKitStage stage;
    Sprite* valve = stage.sprite("Setting.png", kValveAt);
    HandleTurn handle;
    HintHand hand;
    DropMarker marker;
    int effects = 0;
    bool turningWhenEffectStarted = false;

    void SetUp() override {
        hand.build(stage.layer, 100);
        marker.build(stage.layer, 800, kValveAt, 3);
        stage.ended = [this](Vec2 p) {
            handle.tap(
                p, [this] { effect(); }, &hand, &marker);
        };
    }
    // Runs from inside tap. It notes whether the handle was already marked used with both of its
    // actions running, so the order within tap is checked and not just the outcome.
    void effect() {
        ++effects;
        turningWhenEffectStarted =
            valve->getOpacity() == Opacity::kMark.used && valve->getNumberOfRunningActions() == 2;
    }
    int ticks() const { return stage.game.audio()->playCount("step5_rotate.mp3"); }
};

TEST_F(Handle, ATapTicksThreeTimesTurnsTheHandleOnceAroundAndThenStartsTheStep) {
    handle.build(valve, {1.0f}, testSoundAction);
    // Hand and marker are both showing before the tap; otherwise the checks that it hides them
    // would prove nothing.
    hand.pulse(kValveAt + Vec2{0, -40});
    marker.show();

    stage.game.tap(kValveAt);
    // The first tick and the step come with the tap itself, before any time passes. The other two
    // ticks follow within 0.2 s each.
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(effects, 1);
    EXPECT_TRUE(turningWhenEffectStarted);
    EXPECT_FALSE(hand.sprite()->isVisible());
    EXPECT_EQ(hand.sprite()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(marker.isShown());

    stage.game.stepSeconds(0.2f);
    EXPECT_EQ(ticks(), 2);
    stage.game.stepSeconds(0.2f);
    EXPECT_EQ(ticks(), 3);
    EXPECT_LT(valve->getRotation(), 360);  // the ticks are over before the turn
    stage.game.stepSeconds(0.7f);
    EXPECT_EQ(ticks(), 3);
    EXPECT_FLOAT_EQ(valve->getRotation(), 360);
    EXPECT_TRUE(stage.game.audio()->playingEffects().empty());  // each tick was cut at its time

    stage.game.tap(kValveAt);  // spent
    EXPECT_EQ(ticks(), 3);
    EXPECT_EQ(effects, 1);

    handle.arm();  // a level that reuses its handle arms it again
    stage.game.tap(kValveAt);
    EXPECT_EQ(effects, 2);
}

TEST_F(Handle, ATapBesideTheHandleOrOnOneNotArmedDoesNothing) {
    handle.build(valve, {1.0f}, testSoundAction);
    stage.game.tap(kValveAt + Vec2{200, 0});
    // Neither the armed nor the used value: a handle still fading in has to refuse the tap as
    // well.
    valve->setOpacity(200);  // mid-fade
    stage.game.tap(kValveAt);
    stage.game.stepSeconds(1);
    EXPECT_EQ(ticks(), 0);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(valve->getRotation(), 0);
}

TEST_F(Handle, EachHandleTurnsByItsOwnAngleInItsOwnTime) {
    struct Case {
        const char* handle;
        HandleTurn::Values values;
    } cases[] = {{"river valve", {1.0f, 360}}, {"filter handle", {0.5f, 360}}, {"bagging hopper", {0.5f, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        valve->stopAllActions();
        valve->setRotation(0);
        handle.build(valve, c.values, testSoundAction);
        // The last round's tap left the handle marked used, so without arming it the second case
        // would ignore its tap.
        handle.arm();
        stage.game.tap(kValveAt);
        stage.game.stepSeconds(c.values.turnSeconds / 2);
        // Half the time gives half the angle, within a tenth of the whole: the hopper should be at
        // 20 degrees, give or take 4, after 0.25 s.
        EXPECT_NEAR(valve->getRotation(), c.values.degrees / 2, c.values.degrees * 0.1f);
        stage.game.stepSeconds(c.values.turnSeconds / 2 + 0.05f);
        EXPECT_FLOAT_EQ(valve->getRotation(), c.values.degrees);
    }
}

TEST_F(Handle, WithoutASoundActionTheHandleStillTurnsAndTheStepGoesOn) {
    // A missing sound action costs only the ticks and leaves a line in the log; the turn and the
    // callback must not depend on it.
    handle.build(valve, {0.5f}, nullptr);
    stage.game.tap(kValveAt);
    stage.game.stepSeconds(0.6f);
    EXPECT_EQ(effects, 1);
    EXPECT_FLOAT_EQ(valve->getRotation(), 360);
    EXPECT_EQ(ticks(), 0);
    EXPECT_TRUE(stage.game.logged("HandleTurn: no sound action for step5_rotate.mp3"));
}

}  // namespace

/*
 * Checks the hint hand's movements against the clock: a drag from item to target, a stretching
 * pulse at a point, an endless demo loop and a delayed reappearance. All of them drive one sprite,
 * so starting a movement has to replace whatever ran before. Tests call begin right after starting
 * a hint and then at with a time counted from the hint's start, which keeps the expected positions
 * simple fractions of the path. Rearming is separate: it hangs on the layer and needs no hand.
 */
#include <gtest/gtest.h>

#include "Classes/levels/first_five/HintHand.h"
#include "tests/game/LevelKitStage.h"

using namespace engine;

namespace {

const Vec2 kItem{200, 200};
const Vec2 kTarget{600, 200};

struct Hint : ::testing::Test {
    LevelKitStage stage;
    HintHand hand;
    Sprite* s = nullptr;

    void SetUp() override {
        hand.build(stage.layer, 800);
        s = hand.sprite();
    }
    // Takes a time since begin, not a step length, so calls within one hint must go forward:
    // at(0.5f) followed by at(1.1f) steps about 0.6 s.
    void at(float seconds) {
        // From the frame the hint started in; its first frame is its time 0.
        stage.game.stepSeconds(seconds - static_cast<float>(stage.game.time() - start));
    }
    double start = 0;
    // The start is set one frame ahead because an action's first frame only brings it to time 0.
    // Call it before the first step after starting the hint, or all later times shift.
    void begin() { start = stage.game.time() + testing_support::EngineDriver::kFrame; }
};

TEST_F(Hint, TheHandIsBuiltHiddenOnTheLayerAtTheLevelsZ) {
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->getParent(), stage.layer);
    EXPECT_EQ(s->getLocalZOrder(), 800);
}

TEST_F(Hint, ADragHintGlidesAndTurnsFromItemToTargetVanishesWaitsAndStartsAgain) {
    // One second of travel, a turn from 0 to 30 degrees and a 0.3 s pause. At 0.5 s that gives x =
    // 400 and 15 degrees.
    hand.path({kItem, kTarget, 1, true, 0, 30, true, 0.3f});
    begin();
    stage.game.step();
    EXPECT_TRUE(s->isVisible());
    EXPECT_NEAR(s->getPositionX(), kItem.x, 1);
    at(0.5f);
    EXPECT_TRUE(s->isVisible());
    EXPECT_NEAR(s->getPositionX(), 400, 8);
    EXPECT_NEAR(s->getRotation(), 15, 1);
    at(1.1f);
    EXPECT_FALSE(s->isVisible());  // gone at the target, pausing
    EXPECT_EQ(s->getPosition(), kTarget);
    // Travel and pause end at 1.3 s, so the second pass is 0.05 s old and the hand is near x =
    // 220. At 1.8 s it is halfway again.
    at(1.35f);
    EXPECT_TRUE(s->isVisible());  // the next pass
    EXPECT_LT(s->getPositionX(), 260);
    at(1.8f);
    EXPECT_NEAR(s->getPositionX(), 400, 8);
}

TEST_F(Hint, TheNextValidTouchHidesTheDragHintForGood) {
    Sprite* item = stage.sprite("MainSreen_dust_1.png", kItem);
    // The hand does not watch touches. The level decides which ones are valid and calls cancel for
    // those.
    stage.began = [&](Vec2 p) {
        if (item->getBoundingBox().containsPoint(p)) hand.cancel();
    };
    hand.path({kItem, kTarget, 1});
    stage.game.stepSeconds(0.5f);
    stage.game.touchBegin({800, 600});  // not a valid touch: the hint goes on
    EXPECT_TRUE(s->isVisible());
    stage.game.touchBegin(kItem);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    // Long enough for several passes, so a loop that was merely hidden and not stopped would show
    // the hand again.
    stage.game.stepSeconds(3);  // no later pass brings it back
    EXPECT_FALSE(s->isVisible());
}

TEST_F(Hint, PathVariantsWithoutPauseOrTurnKeepTheirOwnRhythmAndAngle) {
    struct Case {
        const char* level;
        bool turns;
        std::optional<float> pause;
        bool backAfterOnePass;  // shown at the item right after `seconds`
    } cases[] = {
        {"classroom", true, 0.3f, false},
        {"air, no turn and no pause", false, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        hand.cancel();
        // An angle neither end of the turn uses, so a path without a turn is seen to leave the
        // rotation as it was.
        s->setRotation(180);
        hand.path({kItem, kTarget, 2, c.turns, 0, 30, true, c.pause});
        begin();
        // Two frames after the 2 s pass: a path with a pause is still hidden here, one without has
        // already begun again at the item.
        at(2.0f + 2 * testing_support::EngineDriver::kFrame);
        EXPECT_EQ(s->isVisible(), c.backAfterOnePass);
        if (c.turns) {
            EXPECT_NEAR(s->getRotation(), 30, 0.5f);
        } else {
            EXPECT_EQ(s->getRotation(), 180);
        }
    }
}

TEST_F(Hint, ATapHintStretchesTallerAndBackAtItsPointAndReplacesADragHint) {
    hand.path({kItem, kTarget, 1});
    stage.game.stepSeconds(0.3f);
    const Vec2 p = kTarget + Vec2{0, -40};
    hand.pulse(p, 20);
    begin();
    stage.game.step();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->getRotation(), 20);
    // The stretch peaks at 0.2 s and is back at 0.4 s, in height only.
    at(0.2f);
    EXPECT_NEAR(s->getScaleY(), 1.1f, 0.01f);
    EXPECT_EQ(s->getScaleX(), 1);
    at(0.4f);
    EXPECT_NEAR(s->getScaleY(), 1.0f, 0.01f);
    EXPECT_EQ(s->getPosition(), p);  // the drag loop is gone
    at(1.5f);
    EXPECT_EQ(s->getPosition(), p);
    EXPECT_TRUE(s->isVisible());
}

TEST_F(Hint, TheDemoLoopOnABuiltHandReplacesItsHintAndDragsFromItsStartEndlessly) {
    hand.pulse(kTarget + Vec2{0, -40});
    stage.game.stepSeconds(0.3f);
    hand.demo(kItem, kTarget, kItem);
    begin();
    // Checked before any step: demo itself shows the hand and puts it at the start.
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->getPosition(), kItem);
    at(0.5f);
    EXPECT_NEAR(s->getPositionX(), 400, 8);
    at(1.15f);
    EXPECT_TRUE(s->isVisible());  // resting on the target
    EXPECT_EQ(s->getPosition(), kTarget);
    at(1.4f);
    EXPECT_FALSE(s->isVisible());  // slipping back unseen
    EXPECT_NEAR(s->getPositionX(), 400, 12);
    // One loop lasts about 1.5 s: 1 s of drag, a rest on the target and a short hidden way back.
    // So 2.0 s is halfway through the second drag.
    at(2.0f);
    EXPECT_TRUE(s->isVisible());  // the next pass, the pulse long gone
    EXPECT_NEAR(s->getPositionX(), 400, 12);
    // A pulse left running would make this 2.
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
}

TEST_F(Hint, ARearmStillPendingIsReplacedSoTheHintComesOnceAtTheNewDelay) {
    int shown = 0;
    HintHand::rearm(stage.layer, 0.5f, [&] { ++shown; });
    stage.game.stepSeconds(0.2f);
    // Given 0.2 s in, this is due at 1.2 s. The first one would have come at 0.5 s, so nothing at
    // 0.8 s shows that it was dropped, and exactly one by 1.3 s that the new one holds.
    HintHand::rearm(stage.layer, 1.0f, [&] { ++shown; });
    stage.game.stepSeconds(0.6f);
    EXPECT_EQ(shown, 0);
    stage.game.stepSeconds(0.5f);
    EXPECT_EQ(shown, 1);
    stage.game.stepSeconds(2);
    EXPECT_EQ(shown, 1);

    HintHand::rearm(stage.layer, 0.5f, [&] { ++shown; });
    HintHand::cancelRearm(stage.layer);
    stage.game.stepSeconds(1);
    EXPECT_EQ(shown, 1);
}

TEST(HandPathTiming, AHintThatKeepsItsSpeedTakesTimeInProportionToTheDistance) {
    // The road's 313 points a second.
    EXPECT_FLOAT_EQ(HandPath::secondsFor({0, 0}, {313, 0}, 2.0f / 626), 1.0f);
    // The distance is measured along the straight line: 300 across and 400 up make 500 points,
    // about 1.6 s.
    EXPECT_FLOAT_EQ(HandPath::secondsFor({100, 100}, {400, 500}, 2.0f / 626), 500 * 2.0f / 626);
}

}  // namespace

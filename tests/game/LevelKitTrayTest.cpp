/*
 * Checks ToolTray's cycle of arming a thumbnail, picking its tool, holding it, and then either
 * releasing or finishing it. Tools are numbered from 1, and 0 means none, both for what is held
 * and for what a pick or a finish returns. Most steps are timed actions on the sprites, so a test
 * calls the tray and then steps the stage to just before or just after a change is due. The levels
 * differ in the Values they pass, above all in the pick rule and the times.
 */
#include <gtest/gtest.h>

#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/ToolTray.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/LevelKitStage.h"

using namespace engine;

namespace {

const Vec2 kHome1{900, 500};
const Vec2 kHome2{900, 380};

// The pick rules the three tray levels put together.
ThumbPick::Test brighterThanWaiting() { return ThumbPick::brighterThan(Opacity::kWaiting); }
// Wants the exact armed opacity, so a thumbnail one step off, at 254, is refused.
ThumbPick::Test armed() { return ThumbPick::reads(Opacity::kMark.armed); }
// The pulse is the one action allowed: with none running the thumbnail is not ready, and with two
// something else is still animating it.
ThumbPick::Test armedAndOnlyPulsing() { return ThumbPick::allOf({armed(), ThumbPick::running(1)}); }

// The classroom's values unless a test says otherwise.
ToolTray::Values classroom() { return {{1, 1}, armedAndOnlyPulsing(), {1, 1}, 50, 0.1f, 0.2f, 0.1f}; }

// The stage has to stay declared ahead of the sprites, because their initialisers call it and
// members are initialised in the order of declaration.
struct Tray : ::testing::Test {
    LevelKitStage stage;
    ToolTray tray;
    Sprite* thumb1 = stage.sprite("Soundon.png", kHome1);
    Sprite* thumb2 = stage.sprite("Musicon.png", kHome2);
    Sprite* tool1 = stage.sprite("Setting.png", kHome1, 20);
    Sprite* tool2 = stage.sprite("Share.png", kHome2, 20);

    // May be called again on the same sprites. It does not replace clearing a thumbnail's actions
    // and scale, which the looping tests do themselves.
    void build(const ToolTray::Values& values = classroom()) {
        tray.build(nullptr, {{thumb1, tool1, kHome1}, {thumb2, tool2, kHome2}}, values);
    }
    int taps() const { return stage.game.audio()->playCount("tap.mp3"); }
};

TEST_F(Tray, ThumbnailsStartWaitingAndTheArmedOnePulsesBetweenItsGrownAndRestScales) {
    struct Case {
        bool shrinkFirst;
        // Scales 0.2 s and 0.4 s into the pulse. As a rule it grows to 1.2 and then returns to 1;
        // with shrinkFirst the two halves change places.
        float at02, at04;
    } cases[] = {{false, 1.2f, 1.0f}, {true, 1.0f, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shrinkFirst ? "road's first arming" : "as a rule");
        // The pulse of the first case would otherwise run on into the second.
        thumb1->stopAllActions();
        thumb1->setScale(1);
        build();
        EXPECT_EQ(thumb1->getOpacity(), Opacity::kWaiting);
        EXPECT_EQ(tool1->getScaleX(), 0);
        // Waits 0.2 s and then fades for 0.1 s, so full opacity is due at 0.3 s and the first
        // check, at 0.2 s, must still find less.
        tray.arm(1, 0.2f, 0.1f, c.shrinkFirst);
        stage.game.stepSeconds(0.2f);
        EXPECT_LT(thumb1->getOpacity(), Opacity::kMark.armed);
        stage.game.stepSeconds(0.1f);
        stage.game.step();  // an action's first frame is its time 0
        EXPECT_EQ(thumb1->getOpacity(), Opacity::kMark.armed);
        stage.game.stepSeconds(0.2f);
        EXPECT_NEAR(thumb1->getScaleX(), c.at02, 0.02f);
        stage.game.stepSeconds(0.2f);
        EXPECT_NEAR(thumb1->getScaleX(), c.at04, 0.02f);
        EXPECT_EQ(thumb2->getOpacity(), Opacity::kWaiting);
        EXPECT_EQ(thumb2->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(Tray, ThePickRuleALevelPutsTogetherDecidesWhetherTheThumbnailCanBeTaken) {
    struct Case {
        const char* what;
        ThumbPick::Test rule;
        uint8_t opacity;
        bool pulsing;
        bool extraAction;
        bool picked;
    } cases[] = {
        {"road, brighter than waiting", brighterThanWaiting(), 200, false, false, true},
        {"road, waiting", brighterThanWaiting(), 150, false, false, false},
        {"air, armed", armed(), 255, true, false, true},
        {"air, spent", armed(), 254, true, false, false},
        {"classroom, armed and pulsing", armedAndOnlyPulsing(), 255, true, false, true},
        {"classroom, pulse stopped", armedAndOnlyPulsing(), 255, false, false, false},
        {"classroom, something else running too", armedAndOnlyPulsing(), 255, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolTray::Values v = classroom();
        v.pick = c.rule;
        build(v);
        // Sets the thumbnail's state by hand instead of arming it, so that a case varies just its
        // opacity and its number of actions.
        thumb1->stopAllActions();
        thumb1->setScale(1);
        thumb1->setOpacity(c.opacity);
        // An endless delay counts as one running action but leaves scale and opacity alone.
        if (c.pulsing) thumb1->runAction(RepeatForever::create(DelayTime::create(1)));
        if (c.extraAction) thumb1->runAction(DelayTime::create(5));
        const int before = taps();
        EXPECT_EQ(tray.pick(kHome1), c.picked ? 1 : 0);
        EXPECT_EQ(taps(), before + (c.picked ? 1 : 0));
        // Also runs when nothing was picked, so release has to accept an empty hand. The 0.2 s
        // after it outlast the 0.1 s flight, and the next case starts with the tool at home.
        tray.release();
        stage.game.stepSeconds(0.2f);
    }
}

TEST_F(Tray, APickHidesTheThumbnailAndPutsItsToolUnderTheFingerAtItsWorkingScaleAndZ) {
    build();
    tray.arm(1, 0, 0);
    // Even with no wait and no fade, arming needs frames to take effect.
    stage.game.stepSeconds(0.1f);
    EXPECT_EQ(tray.pick({100, 100}), 0);  // away from every thumbnail
    EXPECT_EQ(tray.pick(kHome2), 0);      // still waiting
    EXPECT_EQ(tray.pick(kHome1), 1);
    EXPECT_EQ(tray.held(), 1);
    EXPECT_EQ(thumb1->getScaleX(), 0);
    EXPECT_EQ(thumb1->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tool1->getScaleX(), 1);
    EXPECT_EQ(tool1->getLocalZOrder(), 50);
    EXPECT_EQ(tray.pick(kHome1), 0);  // one tool at a time

    // The offset is added to the finger's position: 320 + 75 = 395.
    tray.hold({300, 320}, {0, 75});
    EXPECT_EQ(tool1->getPosition(), Vec2(300, 395));
}

TEST_F(Tray, LettingGoEarlyFliesTheToolBackAndBringsBackThePulsingThumbnailThatCanBeTakenAgain) {
    build();
    tray.arm(1, 0, 0);
    stage.game.stepSeconds(0.1f);
    ASSERT_EQ(tray.pick(kHome1), 1);
    tray.hold({300, 300});
    tray.release();
    EXPECT_EQ(tray.held(), 0);
    // Halfway through the 0.1 s flight, so the tool is between x 300 and 900.
    stage.game.stepSeconds(0.05f);
    EXPECT_GT(tool1->getPositionX(), 300);
    EXPECT_LT(tool1->getPositionX(), kHome1.x);
    EXPECT_EQ(thumb1->getScaleX(), 0);  // not back before the tool lands
    stage.game.stepSeconds(0.07f);
    EXPECT_EQ(tool1->getPosition(), kHome1);
    EXPECT_EQ(tool1->getScaleX(), 0);
    // Just a lower bound, since the pulse may already be growing again.
    EXPECT_GT(thumb1->getScaleX(), 0.99f);
    EXPECT_EQ(thumb1->getOpacity(), Opacity::kMark.armed);
    // About one growing half of the pulse, which brings the scale close to 1.2.
    stage.game.stepSeconds(0.2f);
    EXPECT_GT(thumb1->getScaleX(), 1.1f);  // pulsing again

    EXPECT_EQ(tray.pick(kHome1), 1);
}

TEST_F(Tray, FinishingGreysTheThumbnailStillAndArmsTheNextAfterTheLast) {
    build();
    tray.arm(1, 0, 0);
    stage.game.stepSeconds(0.1f);
    ASSERT_EQ(tray.pick(kHome1), 1);
    tray.hold({300, 300});
    // The argument is the flight time. The next tool's number comes back at once, while its
    // thumbnail still has to go through its wait and fade.
    EXPECT_EQ(tray.finish(0.2f), 2);
    EXPECT_EQ(tray.held(), 0);
    EXPECT_EQ(tool1->getOpacity(), Opacity::kMark.used);
    stage.game.stepSeconds(0.25f);
    EXPECT_EQ(tool1->getPosition(), kHome1);
    EXPECT_EQ(tool1->getScaleX(), 0);
    EXPECT_EQ(thumb1->getOpacity(), Opacity::kWaiting);
    EXPECT_EQ(thumb1->getScaleX(), 1);
    EXPECT_EQ(thumb1->getNumberOfRunningActions(), 0u);
    // Grey means spent: the thumbnail is visible at full scale, yet it fails the pick rule.
    EXPECT_EQ(tray.pick(kHome1), 0);

    // Both times count from finish, so 0.25 + 0.1 = 0.35 s is past the 0.3 s they need.
    stage.game.stepSeconds(0.1f);  // the next one's 0.2 s wait and 0.1 s fade
    EXPECT_EQ(thumb2->getOpacity(), Opacity::kMark.armed);
    ASSERT_EQ(tray.pick(kHome2), 2);
    EXPECT_EQ(tray.finish(0.1f), 0);  // the last tool arms nothing
    stage.game.stepSeconds(1);
    EXPECT_EQ(thumb1->getOpacity(), Opacity::kWaiting);
    EXPECT_EQ(thumb2->getOpacity(), Opacity::kWaiting);
}

TEST_F(Tray, TheAirLevelGreysTheThumbnailAfterItsOwnDelayWhileTheToolIsBackSooner) {
    // Without a z value the tool keeps the one it was built with. The last three numbers are 0.2 s
    // for a release, then a wait of 1 s and no fade for arming the next.
    ToolTray::Values air{{1, 1}, armed(), {1, 1}, std::nullopt, 0.2f, 1.0f, 0};
    build(air);
    tray.arm(1, 0, 0);
    stage.game.step();
    ASSERT_EQ(tray.pick(kHome1), 1);
    EXPECT_EQ(tool1->getLocalZOrder(), 20);  // built high, stays there
    // The tool flies for 0.2 s but its thumbnail returns after 1 s. At 0.5 s both are therefore
    // hidden, and at 1.05 s the thumbnail is grey and the next one armed.
    tray.finish(0.2f, 1.0f);
    stage.game.stepSeconds(0.5f);
    EXPECT_EQ(tool1->getScaleX(), 0);
    EXPECT_EQ(thumb1->getScaleX(), 0);
    EXPECT_EQ(thumb2->getOpacity(), Opacity::kWaiting);
    stage.game.stepSeconds(0.55f);
    EXPECT_EQ(thumb1->getOpacity(), Opacity::kWaiting);
    EXPECT_EQ(thumb1->getScaleX(), 1);
    EXPECT_EQ(thumb2->getOpacity(), Opacity::kMark.armed);
}

}  // namespace

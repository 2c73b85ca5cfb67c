/*
 * Drives the facts intro inside a bare level and checks its timeline, its skip button and what it
 * leaves on screen. Each test fills a FactIntro::Values, enters a fresh level built from it, then
 * advances the clock in steps that land just before and just after an expected moment. The level's
 * count of AfterIntro calls shows when and how often the intro handed over, and the played tap
 * sound shows whether a touch was accepted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/levels/first_five/FactIntro.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// The intro the next IntroLevel is built with.
FactIntro::Values nextIntro;

// A first scene with nothing but its intro; it counts its starts.
class IntroLevel : public LevelScene {
public:
    IntroLevel() : LevelScene({.voiceSet = 1, .mapLevel = 1}) {}
    int starts = 0;

protected:
    // Reads the shared nextIntro, so that must hold the wanted values before a level is created.
    void BuildLevel() override { AddFactIntro(nextIntro); }
    void AfterIntro() override { ++starts; }
};

// A fact fades in over 0.2 s from showAt, stays full for showFor and fades out over another 0.2 s:
// fact(3.8f, 5) is full from 4.0 to 9.0 and gone by 9.2.
FactIntro::Fact fact(float showAt, float showFor, float size = 25) {
    return {"Litter belongs in the bin.", size, {30, 20}, showAt, showFor};
}

// As the road tells its three facts.
FactIntro::Values threeFacts() {
    FactIntro::Values v;
    // The facts follow without a gap: 0.5 + 0.2 + 2.9 + 0.2 = 3.8, where the second starts, and
    // that one ends at 9.2, where the third starts.
    v.facts = {fact(0.5f, 2.9f), fact(3.8f, 5), fact(9.2f, 5)};
    return v;
}

// The helpers below read through level, which is null until enter has run and points at the newest
// level after each further call.
struct FactIntroTest : ::testing::Test {
    GameDriver game;
    IntroLevel* level = nullptr;

    void enter(const FactIntro::Values& values) {
        nextIntro = values;
        Scene* scene = LevelScene::createSceneOf<IntroLevel>();
        // Relies on createSceneOf having put the level in as the scene's first child; the cast
        // itself checks nothing.
        level = static_cast<IntroLevel*>(scene->getChildren()[0]);
        Director::getInstance()->replaceScene(scene);
        game.step();
    }
    FactIntro* intro() const { return level->intro(); }
    Sprite* skip() const { return intro()->SkipButton(); }
    // Worked out afresh at each call, so a tap follows the button while it moves.
    Vec2 skipCentre() const { return GameDriver::centreOf(skip()); }
    // The count runs on for the whole test, across levels, so tests compare it with a value taken
    // just before the touch.
    int taps() const { return game.audio()->playCount("tap.mp3"); }
};

TEST_F(FactIntroTest, UntouchedItHandsOverOnceAtItsEndTime) {
    struct Case {
        const char* name;
        std::vector<FactIntro::Fact> facts;
        float endDelay;
        // The last fact's showAt + showFor + 0.4 s for its two fades + endDelay: 9.2 + 5 + 0.4 +
        // 0.2 = 14.8, and 5.8 + 11.3 + 0.4 + 0 = 17.5.
        float endTime;
    };
    const Case cases[] = {
        {"three facts, a pause before the call", {fact(0.5f, 2.9f), fact(3.8f, 5), fact(9.2f, 5)}, 0.2f, 14.8f},
        {"two facts, the call right after the fade", {fact(0.5f, 4.9f), fact(5.8f, 11.3f, 20)}, 0, 17.5f},
        {"one fact", {fact(0.5f, 11.3f, 20)}, 0.2f, 12.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FactIntro::Values v;
        v.facts = c.facts;
        v.endDelay = c.endDelay;
        // A new level per case, so starts begins at 0 again.
        enter(v);
        game.stepSeconds(c.endTime - 0.05f);
        EXPECT_EQ(level->starts, 0);
        game.stepSeconds(0.1f);
        EXPECT_EQ(level->starts, 1);
        game.stepSeconds(5);
        EXPECT_EQ(level->starts, 1);
    }
}

TEST_F(FactIntroTest, EachFactShowsOnItsOwnStretchOfTheTimeline) {
    enter(threeFacts());
    Label* second = intro()->FactLabel(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getParent(), intro()->FactCloud());
    EXPECT_EQ(second->getColor(), Color3B(196, 28, 0));
    EXPECT_EQ(second->getOpacity(), 0);
    game.stepSeconds(3.75f);
    EXPECT_EQ(second->getOpacity(), 0);
    game.stepSeconds(0.3f);  // faded in by 4.0
    EXPECT_EQ(second->getOpacity(), 255);
    game.stepSeconds(4.9f);  // still up just before 9.0
    EXPECT_EQ(second->getOpacity(), 255);
    game.stepSeconds(0.3f);  // gone by 9.2
    EXPECT_EQ(second->getOpacity(), 0);
    // Labels count from 0, so with three facts index 3 is one past the last and gives null.
    EXPECT_EQ(intro()->FactLabel(3), nullptr);
}

TEST_F(FactIntroTest, TheBoyTalksMirroredAndTheCloudGrowsToTheFit) {
    enter(threeFacts());
    SkeletonAnimation* boy = intro()->IntroBoy();
    ASSERT_NE(boy->getCurrent(0), nullptr);
    EXPECT_EQ(boy->getCurrent(0)->getAnimationName(), "Lipsing");
    EXPECT_TRUE(boy->getCurrent(0)->getLoop());
    EXPECT_EQ(boy->getScaleX(), -1);
    EXPECT_EQ(intro()->FactCloud()->getScaleX(), 0);
    // The cloud has to be full size before the first fact begins to show at 0.5 s.
    game.stepSeconds(0.45f);
    EXPECT_FLOAT_EQ(intro()->FactCloud()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(intro()->FactCloud()->getScaleY(), 1);
}

TEST_F(FactIntroTest, SkipCountsOnlyOnTheRestingButtonAndHandsOverOnceAfterItsBounce) {
    const FactIntro::SkipOn phases[] = {FactIntro::SkipOn::TouchEnded, FactIntro::SkipOn::TouchBegan};
    for (FactIntro::SkipOn phase : phases) {
        SCOPED_TRACE(phase == FactIntro::SkipOn::TouchBegan ? "taken as the touch begins" : "taken as it ends");
        FactIntro::Values v = threeFacts();
        v.skipOn = phase;
        enter(v);

        game.stepSeconds(0.2f);  // still rolling in
        int before = taps();
        game.tap(skipCentre());
        EXPECT_EQ(taps(), before);
        game.stepSeconds(0.3f);

        game.stepSeconds(2);
        // Taken again here because the touches that follow must add exactly one sound to it.
        before = taps();
        if (phase == FactIntro::SkipOn::TouchBegan) {
            game.touchBegin(skipCentre());
            EXPECT_EQ(taps(), before + 1);  // before the finger lifts
            game.touchEnd(skipCentre());
        } else {
            game.tap(skipCentre());
        }
        // In the touch-began case this also shows that lifting the finger adds no second tap.
        EXPECT_EQ(taps(), before + 1);
        game.tap(skipCentre());  // bouncing
        EXPECT_EQ(taps(), before + 1);

        // The hand-over falls between 0.3 and 0.4 s after the accepted tap, once the bounce is
        // over.
        game.stepSeconds(0.3f);
        EXPECT_EQ(level->starts, 0);
        game.stepSeconds(0.1f);
        EXPECT_EQ(level->starts, 1);
        // About 18 s after entering, while the last fact is gone by 14.2 s: here the skip has to
        // cancel that fact's own call.
        game.stepSeconds(15);  // well past where the last fact would have called
        EXPECT_EQ(level->starts, 1);
        EXPECT_EQ(taps(), before + 1);
    }
}

// The public places: the skip leaves the second fact's own call, so the
// hand-over comes again at 17.5 s and must leave the screen as it was.
TEST_F(FactIntroTest, AfterASkipThatLeavesTheLastCallTheSecondHandOverChangesNothingOnScreen) {
    FactIntro::Values v = FactIntro::TwoFacts("Litter belongs in the bin.", "Clean up before the doctor comes.");
    v.skipOn = FactIntro::SkipOn::TouchBegan;
    v.skipLeavesLastCall = true;
    enter(v);
    game.stepSeconds(17.45f);
    EXPECT_EQ(level->starts, 0);
    game.stepSeconds(0.1f);
    EXPECT_EQ(level->starts, 1);  // untouched: once, at 17.5 s

    // The same values again in a fresh level, this time skipped at 1 s.
    enter(v);
    game.stepSeconds(1);
    game.tap(skipCentre());
    // Long enough for the bounce, the hand-over and the dimmer's fade to finish, so the snapshot
    // is of a settled screen.
    game.stepSeconds(2);
    ASSERT_EQ(level->starts, 1);
    struct Screen {
        uint8_t overlay;
        float cloud, label;
        Vec2 boy, skip;
        // Kept modulo 360, since a button that has made further whole turns looks the same.
        float turn;
        // Compares every field exactly, floats included, so even a slight drift counts as a
        // change.
        bool operator==(const Screen&) const = default;
    };
    auto screen = [&] {
        return Screen{intro()->DimOverlay()->getOpacity(),
                      intro()->FactCloud()->getScaleX(),
                      intro()->FactLabel(1)->getScaleX(),
                      intro()->IntroBoy()->getPosition(),
                      skip()->getPosition(),
                      std::fmod(skip()->getRotation(), 360.0f)};
    };
    const Screen cleared = screen();
    EXPECT_EQ(cleared.overlay, 0);
    // 1 + 2 + 14.6 = 17.6 s after entering, just past the second fact's call at 17.5 s.
    game.stepSeconds(14.6f);
    EXPECT_EQ(level->starts, 2);
    // Gives anything the second hand-over might have set moving time to show before the
    // comparison.
    game.stepSeconds(2);
    EXPECT_TRUE(screen() == cleared);
}

TEST_F(FactIntroTest, HandingOverClearsTheStageAndLeavesTheButtonBeyondTheRightEdge) {
    struct Case {
        const char* name;
        float exitX;
        uint8_t overlayEnd;
        Vec2 rest;
    };
    const Case cases[] = {{"most levels", 1200, 0, {984, 726}},
                          {"the road's far exit", 1500, 0, {984, 726}},
                          {"the river's trace", 1200, 1, {984, 726}},
                          {"the pellet plant's lower rest", 1800, 0, {970, 694}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FactIntro::Values v = threeFacts();
        v.skipExitX = c.exitX;
        v.overlayEnd = c.overlayEnd;
        v.skipRest = c.rest;
        enter(v);
        game.stepSeconds(1);
        game.tap(skipCentre());
        game.stepSeconds(0.45f);
        // An ASSERT leaves the whole test, so the remaining cases do not run if this one has not
        // handed over.
        ASSERT_EQ(level->starts, 1);
        EXPECT_EQ(intro()->FactLabel(1)->getScaleX(), 0);
        EXPECT_EQ(intro()->DimOverlay()->getOpacity(), 255);  // waits 0.9 s
        // Now 1.6 s after the tap: 0.4 s of bounce, then the dimmer's 0.9 s wait and its fade have
        // passed.
        game.stepSeconds(1.15f);

        EXPECT_EQ(intro()->DimOverlay()->getOpacity(), c.overlayEnd);
        EXPECT_EQ(intro()->FactCloud()->getScaleX(), 0);
        EXPECT_EQ(intro()->IntroBoy()->getPosition(), Vec2(-400, -100));
        EXPECT_FLOAT_EQ(skip()->getPositionX(), c.exitX);
        // The button leaves level with its resting height; only x changes.
        EXPECT_FLOAT_EQ(skip()->getPositionY(), c.rest.y);
        // Tests the left edge of the box, not the centre, so no part of the button is left in
        // view.
        EXPECT_GT(skip()->getBoundingBox().getMinX(), Director::getInstance()->getWinSize().width);
    }
}

}  // namespace

/*
 * Plays the dryer scene by touch and checks step, opacity, hint hand and sounds at each stage.
 * SetUp opens the scene in a fresh driver, and the helpers of pellet_play carry the play to the
 * stage a test is about. The controls must be used in their order, since one out of turn ignores
 * its tap. Opacity tells a control's state: 255 once its hint has armed it, 254 before that and
 * after use. Many waits stop just short of a moment and then step just past it.
 */
#include <gtest/gtest.h>

#include "Classes/Fit.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Layer.h"
#include "tests/game/PelletPlantPlay.h"

using namespace engine;
using namespace pellet_play;
using testing_support::GameDriver;

namespace {

// gtest builds a new fixture for each test, so nothing carries over between them. A failed ASSERT
// in SetUp skips the test body, which therefore never runs with a null `scene`.
struct PelletDryerTest : ::testing::Test {
    GameDriver game;
    PelletsMaking2* scene = nullptr;
    void SetUp() override {
        scene = openDryer(game);
        ASSERT_NE(scene, nullptr);
    }
};

TEST_F(PelletDryerTest, TheHintAfterThePanComesOnceAtTheReRequestedDelay) {
    playDryerToArrow(game, scene);
    ASSERT_EQ(scene->step(), PelletsMaking2::kHandle3);  // set by the last dryer step

    // The tap asks for the hint after 1.4 s; the pan, 0.6 s later, asks
    // again after 1 s, which replaces the first request.
    game.tapNode(scene->nextArrow());
    // 1.45 s is past the first request's 1.4 s, so a hand seen here would mean that request was
    // still live. The second falls due at 0.6 + 1 = 1.6 s, which the next 0.2 s pass (1.65 s in
    // all).
    game.stepSeconds(1.45f);
    EXPECT_FALSE(scene->hand()->isVisible());
    EXPECT_TRUE(scene->isScheduled("SetHand"));
    EXPECT_EQ(scene->handle3()->getOpacity(), 254);

    game.stepSeconds(0.2f);
    EXPECT_EQ(scene->cycloneLayer()->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(scene->hand()->isVisible());
    EXPECT_EQ(scene->hand()->getPosition(), scene->handle3()->getPosition() + Vec2(0, -40));
    EXPECT_EQ(scene->handle3()->getOpacity(), 255);
    EXPECT_FALSE(scene->isScheduled("SetHand"));
}

TEST_F(PelletDryerTest, ThePotMayBeTakenBeforeItsHintAndGoesHomeWhenLetGoShort) {
    game.stepSeconds(0.3f);
    Sprite* pot = scene->pot();
    game.touchBegin(GameDriver::centreOf(pot));
    ASSERT_EQ(scene->dragMode(), PelletsMaking2::kHoldsPot);
    // Taking the pot cancels the pending hint; otherwise the hand would appear while the pot is
    // already held.
    EXPECT_FALSE(scene->isScheduled("SetHand"));
    EXPECT_TRUE(scene->dropMarker()->isVisible());
    EXPECT_FALSE(scene->potShadow()->isVisible());
    game.touchMove({500, 400});
    game.touchEnd({500, 400});
    EXPECT_EQ(pot->getPosition(), DesignPos(821.5f, 151.83f));
    EXPECT_FALSE(scene->dropMarker()->isVisible());
    EXPECT_TRUE(scene->potShadow()->isVisible());
    EXPECT_EQ(pot->getOpacity(), 255);
    // The release starts the hint's delay afresh: no hand after 1.45 s, a hand after 1.55 s.
    game.stepSeconds(1.45f);
    EXPECT_FALSE(scene->hand()->isVisible());
    game.stepSeconds(0.1f);
    EXPECT_TRUE(scene->hand()->isVisible());

    const float pour = pourPot(game, scene);
    EXPECT_EQ(scene->step(), PelletsMaking2::kLight);
    EXPECT_EQ(pot->getOpacity(), 254);
    // The pour has no single length, so only its bounds are checked, with 0.02 s of slack at each
    // end.
    EXPECT_GE(pour, 1.7f - 0.02f);
    EXPECT_LE(pour, 9.1f + 0.02f);
    game.touchBegin(GameDriver::centreOf(pot));  // spent
    EXPECT_EQ(scene->dragMode(), PelletsMaking2::kHoldsNothing);
    game.touchEnd(GameDriver::centreOf(pot));
}

TEST_F(PelletDryerTest, AMatchLightsTheFireOnlyOverItAndTheBoxWaitsForItsHint) {
    game.stepSeconds(1.05f);
    game.touchBegin(GameDriver::centreOf(scene->matchBox()));  // before its hint
    EXPECT_EQ(scene->dragMode(), PelletsMaking2::kHoldsNothing);
    EXPECT_FALSE(scene->heldMatch()->isVisible());
    game.touchEnd(GameDriver::centreOf(scene->matchBox()));

    pourPot(game, scene);
    game.stepSeconds(1.05f);
    ASSERT_EQ(scene->matchBox()->getOpacity(), 255);
    // Let go over nothing: the match falls away and another may be taken.
    game.touchBegin(GameDriver::centreOf(scene->matchBox()));
    ASSERT_EQ(scene->dragMode(), PelletsMaking2::kHoldsMatch);
    game.touchMove({600, 650});
    game.touchEnd({600, 650});
    EXPECT_FALSE(scene->heldMatch()->isVisible());
    EXPECT_FALSE(scene->fire()->isVisible());
    EXPECT_EQ(scene->matchBox()->getOpacity(), 255);
    game.stepSeconds(1.05f);
    // The dropped match stays findable as a sprite, and y grows upward, so a y under -199 means it
    // has fallen out at the bottom.
    EXPECT_LT(game.findSprite("pellets_matches3.png")->getPositionY(), -199);

    strikeMatch(game, scene);
    EXPECT_TRUE(scene->fire()->isVisible());
    EXPECT_TRUE(scene->fireLight()->isVisible());
    EXPECT_EQ(scene->matchBox()->getOpacity(), 254);
    EXPECT_EQ(scene->step(), PelletsMaking2::kDryerSwitch);
    EXPECT_TRUE(sounding(game, "sc6_fire_amb1.mp3"));
    // Two matches were used, the dropped one and the one that lit the fire.
    EXPECT_EQ(game.audio()->playCount("machis.mp3"), 2);
}

TEST_F(PelletDryerTest, ControlsWaitForTheirOwnHintsAndTheCycloneOnesForThePan) {
    game.stepSeconds(1.05f);
    // Before the pan the cyclone layer lies off to the right, yet its
    // controls' boxes, in its own space, fall under these points.
    for (Sprite* control : {scene->handle3(), scene->handle4(), scene->motorSwitch(), scene->handle5(),
                            scene->cycloneHandle(), scene->dryerSwitch(), scene->handle1()}) {
        const Rect box = control->getBoundingBox();
        game.tap({box.getMidX(), box.getMidY()});
        EXPECT_EQ(control->getOpacity(), 254);
        // A refused tap leaves no trace: no action begun here and, below, no turn sound and no
        // step forward.
        EXPECT_EQ(control->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3"), 0);
    EXPECT_EQ(scene->step(), PelletsMaking2::kPour);

    playDryer(game, scene);
    ASSERT_EQ(scene->step(), PelletsMaking2::kHandle3);
    game.tapNode(scene->handle4());  // out of turn
    EXPECT_EQ(scene->handle4()->getOpacity(), 254);
    // The wait has to outlast the next control's hint, or the tap on that control would be
    // ignored.
    useControl(game, scene->handle3(), 1.5f + 1.05f);
    useControl(game, scene->handle4(), 1.5f + 1.05f);
    EXPECT_EQ(game.audio()->playCount("machine_2.mp3"), 0);  // only the motor's switch starts it
    ASSERT_EQ(scene->step(), PelletsMaking2::kMotor);
    game.tapNode(scene->motorSwitch());
    EXPECT_TRUE(sounding(game, "machine_2.mp3"));
    EXPECT_EQ(game.audio()->fileOf(scene->loopSoundId()), "machine_2.mp3");
    game.tapNode(scene->motorSwitch());  // spent
    EXPECT_EQ(game.audio()->playCount("machine_2.mp3"), 1);
    game.stepSeconds(0.6f);
    EXPECT_EQ(scene->motorSwitch(), game.findSprite("Motter_on.png"));
}

TEST_F(PelletDryerTest, EveryControlLiesWellInsideTheWindowWhereItIsUsed) {
    for (Sprite* control : {scene->pot(), scene->matchBox(), scene->dryerSwitch(), scene->handle1(), scene->handle2()})
        EXPECT_TRUE(wellInside(GameDriver::centreOf(control))) << control->getTexture()->getName();
    // The pot is let go over the ring, the match over the fire.
    EXPECT_TRUE(wellInside(scene->dropMarker()->getPosition() + Vec2(60, -28)));
    EXPECT_TRUE(wellInside(scene->fire()->getPosition() + Vec2(40, -20)));

    // The second group is checked only after this play, because the cyclone layer lies off to the
    // right until the pan.
    playDryer(game, scene);
    for (Sprite* control :
         {scene->handle3(), scene->handle4(), scene->motorSwitch(), scene->handle5(), scene->cycloneHandle()})
        EXPECT_TRUE(wellInside(GameDriver::centreOf(control))) << control->getTexture()->getName();
}

TEST_F(PelletDryerTest, TheBackKeyDuringTheSpinLeavesAtOnceInSilence) {
    playDryer(game, scene);
    useControl(game, scene->handle3(), 1.5f + 1.05f);
    useControl(game, scene->handle4(), 1.5f + 1.05f);
    useControl(game, scene->motorSwitch(), 0.6f + 1.05f);
    useControl(game, scene->handle5(), 1.5f + 1.05f);
    game.tapNode(scene->cycloneHandle());
    game.stepSeconds(3);
    // Both sounds must be heard first, or their silence after the back key would prove nothing.
    ASSERT_TRUE(sounding(game, "Pellet_Falling.mp3"));
    ASSERT_TRUE(sounding(game, "machine_2.mp3"));
    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
    EXPECT_FALSE(sounding(game, "Pellet_Falling.mp3"));
    EXPECT_FALSE(sounding(game, "machine_2.mp3"));
}

}  // namespace

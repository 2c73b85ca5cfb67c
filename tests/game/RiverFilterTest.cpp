/*
 * Drives the filter scene's bucket by touch and checks when it can be taken, where it returns to
 * and which sounds a pour makes. The fixture opens the scene without the river beneath it, and the
 * clock starts there, so the waits in each test add up from that moment. The bucket's opacity
 * tells its state: 254 while it ignores the finger, 255 once its hint has armed it.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/RiverLevelPlay.h"

using namespace engine;
using namespace river_play;
using testing_support::GameDriver;

namespace {

const Vec2 kBucketRest{123.06f, 516.22f};

struct RiverFilterTest : ::testing::Test {
    GameDriver game;
    ReverClean2_lvl3* scene = nullptr;
    void SetUp() override {
        Director::getInstance()->replaceScene(ReverClean2_lvl3::createScene());
        game.step();
        scene = filter(game);
        ASSERT_NE(scene, nullptr);
    }
    Sprite* shadow() const { return game.findSprite("rever2_Bucket_Shadow.png"); }
};

TEST_F(RiverFilterTest, TheBucketWaitsForItsHintAndGoesBackWhenLetGoShortOfTheBarrel) {
    Sprite* bucket = scene->filterBucket();
    game.stepSeconds(2.4f);  // nearly in, not yet armed
    pourBucket(game, scene);
    EXPECT_EQ(scene->filterPhase(), ReverClean2_lvl3::kGravel);
    EXPECT_EQ(bucket->getOpacity(), 254);
    EXPECT_FALSE(scene->dropMarker()->isVisible());

    // 2.4 + 0.2 = 2.6 s since the scene opened, so the bucket is now armed and the same drag would
    // count.
    game.stepSeconds(0.2f);
    ASSERT_EQ(bucket->getOpacity(), 255);
    ASSERT_TRUE(scene->hand()->isVisible() || scene->hand()->getNumberOfRunningActions() > 0);
    game.touchBegin(GameDriver::centreOf(bucket));
    EXPECT_TRUE(scene->dropMarker()->isVisible());
    EXPECT_FALSE(shadow()->isVisible());
    EXPECT_EQ(scene->hand()->getNumberOfRunningActions(), 0u);
    game.touchMove({300, 300});
    EXPECT_EQ(bucket->getPosition(), Vec2(300, 300));
    game.touchEnd({300, 300});
    EXPECT_EQ(bucket->getPosition(), kBucketRest);
    EXPECT_TRUE(shadow()->isVisible());
    EXPECT_FALSE(scene->dropMarker()->isVisible());
    EXPECT_EQ(scene->filterPhase(), ReverClean2_lvl3::kGravel);
    // The hint does not resume at the moment of release; the hand starts again within the next
    // 0.35 s.
    EXPECT_EQ(scene->hand()->getNumberOfRunningActions(), 0u);
    game.stepSeconds(0.35f);
    EXPECT_GT(scene->hand()->getNumberOfRunningActions(), 0u);
}

TEST_F(RiverFilterTest, APourSpendsTheBucketUntilTheNextHintBringsItBackWithTheNextLoad) {
    game.stepSeconds(2.6f);
    pourBucket(game, scene);
    Sprite* bucket = scene->filterBucket();
    EXPECT_EQ(bucket->getOpacity(), 254);
    EXPECT_EQ(game.audio()->playCount("button_pressed.mp3"), 1);
    game.stepSeconds(0.5f);
    EXPECT_EQ(game.audio()->playCount("Stone_Pouring.mp3"), 1);
    game.touchBegin(GameDriver::centreOf(bucket));  // tipping over the barrel: not to be taken
    game.touchEnd(GameDriver::centreOf(bucket));
    game.stepSeconds(2.3f);
    EXPECT_EQ(scene->filterPhase(), ReverClean2_lvl3::kCharcoal);
    // A second press sound would mean that the touch on the tipping bucket had taken it. The phase
    // has moved on by 2.8 s after the pour, but the bucket stays at 254 until its next hint.
    EXPECT_EQ(game.audio()->playCount("button_pressed.mp3"), 1);
    EXPECT_EQ(bucket->getOpacity(), 254);
    game.stepSeconds(1.25f);
    EXPECT_EQ(bucket->getOpacity(), 255);
    EXPECT_EQ(bucket->getPosition(), kBucketRest);
    EXPECT_EQ(game.audio()->playCount("Step_3_6.mp3"), 1);
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/app/UserDefault.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/RiverLevelPlay.h"

using namespace engine;
using namespace river_play;
using testing_support::GameDriver;

namespace {

bool sounding(GameDriver& game, const std::string& file) {
    for (unsigned id : game.audio()->playingEffects())
        if (game.audio()->fileOf(id) == file) return true;
    return false;
}

// Plays the filter scene from its push to the arrow's tap.
void buildFilter(GameDriver& game) {
    game.stepSeconds(1.05f);  // the tiled fade
    ReverClean2_lvl3* scene = filter(game);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(sceneCount(), 2u);
    game.stepSeconds(1.6f);  // the bucket is armed 2.5 s after the push
    for (int pour = ReverClean2_lvl3::kGravel; pour <= ReverClean2_lvl3::kSand; ++pour) {
        SCOPED_TRACE(pour);
        ASSERT_EQ(scene->filterPhase(), pour);
        pourBucket(game, scene);
        game.stepSeconds(2.8f + 1.25f);
    }
    ASSERT_EQ(scene->filterPhase(), ReverClean2_lvl3::kFirstHandle);
    game.tapNode(scene->secondHandle());  // out of turn: nothing
    EXPECT_EQ(scene->secondHandle()->getOpacity(), 254);
    game.tapNode(scene->firstHandle());
    game.stepSeconds(2);
    EXPECT_TRUE(sounding(game, "water_rever.mp3"));
    game.stepSeconds(3 + 0.65f);
    ASSERT_EQ(scene->filterPhase(), ReverClean2_lvl3::kSecondHandle);
    game.tapNode(scene->secondHandle());
    game.stepSeconds(1.2f + 1.05f);
    ASSERT_EQ(scene->filterPhase(), ReverClean2_lvl3::kDone);
    game.tapNode(scene->nextArrow());
    EXPECT_FALSE(sounding(game, "water_rever.mp3"));
    for (int line = 4; line <= 9; ++line)
        EXPECT_EQ(game.audio()->playCount("Step_3_" + std::to_string(line) + ".mp3"), 1) << line;
}

TEST(RiverLevel, PlaysFromTheMapThroughTheFilterSceneToTheOpenPanel) {
    GameDriver game;
    ReverClean_lvl3* level = openFromMap(game);
    ASSERT_NE(level, nullptr);
    skipToFirstWaste(game, level);
    ASSERT_EQ(level->riverPhase(), ReverClean_lvl3::kFirstWaste);
    EXPECT_EQ(game.audio()->playCount("Step_3_1.mp3"), 1);
    for (int n = 2; n <= ReverClean_lvl3::kWastes; ++n) {
        EXPECT_TRUE(level->riverWaste(n)->isVisible()) << n;
        EXPECT_EQ(level->riverWaste(n)->getPosition(), level->riverSlot(n)) << n;
    }

    binFirstWaste(game, level);
    EXPECT_EQ(level->riverPhase(), ReverClean_lvl3::kNet);
    game.stepSeconds(1.7f);  // the net slides in
    netAllWastes(game, level);
    ASSERT_EQ(level->netCount(), ReverClean_lvl3::kNetWastes);
    ASSERT_EQ(level->riverPhase(), ReverClean_lvl3::kRightValve);
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), 1 + ReverClean_lvl3::kNetWastes);
    game.stepSeconds(1.05f);
    EXPECT_EQ(game.audio()->playCount("Step_3_2.mp3"), 1);

    Sprite* leftValve = game.findSprites("rever_pipe_handle.png")[0];
    Sprite* rightValve = game.findSprites("rever_pipe_handle.png")[1];
    game.tapNode(leftValve);  // out of turn: nothing
    EXPECT_EQ(leftValve->getOpacity(), 254);
    game.tapNode(rightValve);
    game.stepSeconds(1.55f);
    ASSERT_EQ(level->riverPhase(), ReverClean_lvl3::kLeftValve);
    game.tapNode(leftValve);
    game.stepSeconds(1.2f);
    EXPECT_TRUE(sounding(game, "Step_3_3.mp3"));
    game.stepSeconds(0.4f);
    ASSERT_EQ(level->riverPhase(), ReverClean_lvl3::kWater);

    game.tap({512, 260});
    EXPECT_EQ(level->riverPhase(), ReverClean_lvl3::kWater);
    buildFilter(game);
    game.stepSeconds(0.65f);  // the arrow's bounce, then the pop
    ASSERT_EQ(river(game), level);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level5"));  // not while it was covered

    game.stepSeconds(0.25f);
    EXPECT_EQ(level->riverPhase(), ReverClean_lvl3::kFinished);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Level5"));
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(game.audio()->playCount("Step_3_10.mp3"), 1);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_FALSE(game.findSprite("rever_fishbasketFront.png")->isVisible());
    for (Sprite* fish : game.findSprites("rever_Fish_1.png")) {
        // The basket's fish are gone; the river's show.
        EXPECT_TRUE(!fish->isVisible() || fish->getOpacity() == 150);
    }
    game.stepSeconds(1.1f);
    EXPECT_GT(mapButton(level->panel())->getNumberOfRunningActions(), 0u);  // the map button pulses
}

}  // namespace

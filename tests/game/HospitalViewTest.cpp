#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/game/HospitalPlay.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

constexpr int kTools[] = {HospitalView::kWebTool, HospitalView::kSponge, HospitalView::kTowel, HospitalView::kMop,
                          HospitalView::kBroom};

bool loopPlaying(GameDriver& game, const std::string& sound) {
    for (const AudioCall& c : game.audio()->callsOf(AudioCall::Op::PlayEffect)) {
        if (c.file == sound && c.loop && game.audio()->isPlaying(c.id)) return true;
    }
    return false;
}

TEST(HospitalLevel, PlaysFromTheMapThroughTheLitterAndTheFiveToolsToTheOpenPanel) {
    GameDriver game;
    HospitalPlay play = HospitalPlay::enterFromMap(game);
    ASSERT_NE(play.level, nullptr);
    EXPECT_EQ(level_map::openedLevel(game), 9);

    play.skipIntro();
    play.binAll();
    EXPECT_EQ(play.level->binnedCount(), HospitalView::kLitterCount);
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), HospitalView::kLitterCount);
    game.stepSeconds(0.45f);  // the last one's hop and shrink
    EXPECT_EQ(play.level->binBack()->getPosition(), Vec2(-392, 140));
    EXPECT_EQ(play.level->binFront()->getPosition(), Vec2(-392, 140));
    for (int n = 1; n <= HospitalView::kLitterCount; ++n) EXPECT_EQ(play.item(n)->getScaleX(), 0) << n;

    play.useAllTools();
    EXPECT_TRUE(play.panelOpen());
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level10"));
    for (int mode : kTools) {
        EXPECT_EQ(play.level->tools().stage(mode), ToolSlideIn::Stage::Gone) << mode;
        EXPECT_LT(play.level->tool(mode)->getBoundingBox().getMaxX(), 0) << mode;
    }
    EXPECT_EQ(play.level->floorDust()->getOpacity(), 0);
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    for (const char* loop : {"tool1.mp3", "tool2.mp3", "tool3.mp3"}) EXPECT_FALSE(loopPlaying(game, loop)) << loop;

    // The scene stays, and the back key still leads to the map.
    game.stepSeconds(3);
    EXPECT_EQ(level_map::openedLevel(game), 9);
    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
}

}  // namespace

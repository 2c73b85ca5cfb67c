#include <gtest/gtest.h>

#include "engine/app/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/game/GardenPlay.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

using G = GardenViwe;

bool loopPlaying(GameDriver& game, const std::string& sound) {
    for (const AudioCall& c : game.audio()->callsOf(AudioCall::Op::PlayEffect)) {
        if (c.file == sound && c.loop && game.audio()->isPlaying(c.id)) return true;
    }
    return false;
}

TEST(GardenLevel, PlaysFromTheMapThroughTheLawnAndTheFourCloseUpsToTheOpenPanel) {
    GameDriver game;
    GardenPlay play = GardenPlay::enterFromMap(game);
    ASSERT_NE(play.level, nullptr);
    EXPECT_EQ(level_map::openedLevel(game), 12);
    G* level = play.level;

    play.skipIntro();
    play.binAll();
    EXPECT_EQ(level->binnedCount(), G::kLitterCount);
    EXPECT_EQ(level->tools().current(), G::kGroundBroom);
    play.sweepAll();
    EXPECT_EQ(level->pilesSwept(), G::kPileCount);
    EXPECT_EQ(level->tools().current(), G::kDustpan);
    play.emptyDustpan();
    EXPECT_TRUE(DoneTag::Is(play.tool(G::kDustpan)));
    EXPECT_EQ(level->binFront()->getPosition(), Vec2(-496.5f, 121.5f));
    EXPECT_EQ(level->object(G::kHorseView)->getOpacity(), 254);
    EXPECT_TRUE(level->tapHand()->isVisible());

    play.cleanHorse();
    EXPECT_GE(level->dropsFilled(), G::kDropsToFill);
    EXPECT_LE(level->bubbleCount(), G::kBubblesLeftDry);
    EXPECT_EQ(level->object(G::kHorseView)->getTexture(), game.findSprite("HorshSwing1.png")->getTexture());
    EXPECT_EQ(level->object(G::kSlideView)->getOpacity(), 254);
    EXPECT_EQ(level->backdrop()->getOpacity(), 0);

    play.cleanSlide();
    for (int n = 1; n <= G::kSlideDirtCount; ++n) EXPECT_EQ(level->slideDirt(n)->getOpacity(), 0) << n;
    EXPECT_EQ(level->object(G::kSwingView)->getOpacity(), 254);
    play.cleanSwing();
    for (int n = 1; n <= G::kSwingDirtCount; ++n) EXPECT_EQ(level->swingDirt(n)->getOpacity(), 0) << n;
    EXPECT_EQ(level->object(G::kBenchView)->getOpacity(), 254);

    play.mendBench();
    EXPECT_EQ(level->nailsPlaced(), G::kNailCount);
    for (int n = 1; n <= G::kPlankCount; ++n) EXPECT_TRUE(level->plank(n)->isVisible()) << n;
    EXPECT_EQ(level->tools().current(), G::kLastBroom);
    EXPECT_EQ(play.tool(G::kLastBroom)->getPosition(), Vec2(167.5f, 137));
    EXPECT_FALSE(play.panelOpen());

    play.lastSweep();
    EXPECT_TRUE(play.panelOpen());
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_EQ(level->lastPile()->getOpacity(), 20);
    EXPECT_EQ(level->mode(), PlaceScene::kNothingHeld);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level13"));
    for (const char* loop : {"water_rever.mp3", "soap_mask.mp3", "sc3_vata_stick.mp3", "sc3_spray1.mp3"})
        EXPECT_FALSE(loopPlaying(game, loop)) << loop;

    game.stepSeconds(3);
    EXPECT_EQ(level_map::openedLevel(game), 12);
    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
}

}  // namespace

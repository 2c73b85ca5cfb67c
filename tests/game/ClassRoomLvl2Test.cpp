#include <gtest/gtest.h>

#include "engine/app/UserDefault.h"
#include "tests/game/ClassRoomPlay.h"
#include "tests/game/LevelMapTest.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// Plays up to the board: intro skipped, every chore of phases 1 to 4 done.
void playToBoard(ClassRoomPlay& play) {
    play.skipIntro();
    play.binAllWaste();
    play.game.stepSeconds(1.8f);
    play.tapChair();
    play.game.stepSeconds(1.3f);
    play.boxAllToys();
    play.game.stepSeconds(2.4f);
    play.useAllTools();
    play.game.stepSeconds(2.5f);
}

TEST(ClassRoomLevel, PlaysFromTheMapThroughEveryChoreToTheOpenPanel) {
    GameDriver game;
    level_map::openMapAt(game, {0, 0});
    const std::optional<Vec2> site =
        level_map::freePoint(game, 2, game.findSprite(level_map::kLevels[2].site));
    ASSERT_TRUE(site);
    level_map::openMapAt(game, level_map::scrollShowing(*site));
    game.tap(level_map::onScreen(game, *site));
    game.stepSeconds(1.05f);
    ClassRoomPlay play(game);
    ASSERT_NE(play.level, nullptr);

    play.skipIntro();
    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kWaste);
    play.binAllWaste();
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), 15);
    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kChair);
    game.stepSeconds(1.8f);
    play.tapChair();
    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kToys);
    game.stepSeconds(1.3f);
    play.boxAllToys();
    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kTools);
    game.stepSeconds(2.4f);
    play.useAllTools();
    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kBoard);
    for (const char* loop : {"tool1.mp3", "tool2.mp3", "tool3.mp3", "tool4.mp3", "sc3_vata_stick.mp3"})
        EXPECT_GE(game.audio()->playCount(loop), 1) << loop;
    game.stepSeconds(2.5f);

    play.drawWithChalk();
    EXPECT_GE(game.audio()->playCount("write_snd.mp3"), 1);
    game.stepSeconds(6.1f);
    play.tapClock();
    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kPuzzle);
    game.stepSeconds(0.5f);
    play.tapBrokenGlass();
    game.stepSeconds(3.1f);
    play.solvePuzzle();
    EXPECT_FALSE(play.panelOpen());
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level3"));
    game.stepSeconds(2.0f);

    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kFinish);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Level3"));
    EXPECT_TRUE(play.panelOpen());
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    for (int line = 1; line <= 11; ++line) {
        const std::string file = "Step_2_" + std::to_string(line) + ".mp3";
        EXPECT_EQ(game.audio()->playCount(file), 1) << file;
    }
    EXPECT_FALSE(play.level->hintHand()->isVisible());
}

// The glass tapped while the clock's tap still has a hint on the way: that
// hint must not come up afterwards over the puzzle and the finish.
TEST(ClassRoomLevel, AGlassTapRightAfterTheClockTapLeavesNoHintBehind) {
    GameDriver game;
    ClassRoomPlay play = ClassRoomPlay::enter(game);
    playToBoard(play);
    play.tapClock();
    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kBoard) << "the clock is armed only after the chalk is taken";
    play.drawWithChalk();
    game.stepSeconds(6.1f);
    play.tapClock();
    game.stepSeconds(0.2f);
    play.tapBrokenGlass();
    game.stepSeconds(0.5f);
    EXPECT_FALSE(play.level->hintHand()->isVisible());
    game.stepSeconds(2.6f);
    play.solvePuzzle();
    game.stepSeconds(2.0f);
    ASSERT_TRUE(play.panelOpen());
    EXPECT_FALSE(play.level->hintHand()->isVisible());
}

}  // namespace

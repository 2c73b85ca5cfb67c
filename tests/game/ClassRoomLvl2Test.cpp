#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/levels/first_five/DoneTag.h"
#include "engine/io/UserDefault.h"
#include "tests/game/ClassRoomPlay.h"
#include "tests/game/LevelMapTest.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// Plays up to the tray, its first tool ready to take.
void playToTools(ClassRoomPlay& play) {
    play.skipIntro();
    play.binAllWaste();
    play.game.stepSeconds(1.8f);
    play.tapChair();
    play.game.stepSeconds(1.3f);
    play.boxAllToys();
    play.game.stepSeconds(2.4f);
}

// Plays up to the board: every chore of phases 1 to 4 done.
void playToBoard(ClassRoomPlay& play) {
    playToTools(play);
    play.useAllTools();
    play.game.stepSeconds(2.5f);
}

// Plays up to the four glass thumbs of the clock puzzle.
void playToGlass(ClassRoomPlay& play) {
    playToBoard(play);
    play.drawWithChalk();
    play.game.stepSeconds(6.1f);
    play.tapClock();
    play.game.stepSeconds(0.5f);
    play.tapBrokenGlass();
    play.game.stepSeconds(3.1f);
}

TEST(ClassRoomLevel, PlaysFromTheMapThroughEveryChoreToTheOpenPanel) {
    GameDriver game;
    level_map::openMapAt(game, {0, 0});
    const std::optional<Vec2> site = level_map::freePoint(game, 2, game.findSprite(level_map::kLevels[2].site));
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

TEST(ClassRoomLevel, TheWasteHintComesAfterFourIdleSecondsAndGoesAtThePick) {
    GameDriver game;
    ClassRoomPlay play = ClassRoomPlay::enter(game);
    game.tapNode(play.waste(1));  // under the intro's dimmer: nothing to take yet
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), 0);
    play.skipIntro();
    Sprite* hand = play.level->hintHand();
    game.stepSeconds(5);
    EXPECT_FALSE(hand->isVisible()) << "before the first drop only the demo hand shows the way";

    game.drag(play.waste(1)->getPosition(), {600, 600}, 4);  // dropped away: back home
    EXPECT_EQ(play.waste(1)->getPosition(), Vec2(737.5f, 321));
    game.stepSeconds(3.8f);
    EXPECT_FALSE(hand->isVisible());
    game.stepSeconds(0.3f);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_FALSE(play.demoHandVisible());

    game.touchBegin(play.waste(2)->getPosition());
    EXPECT_FALSE(hand->isVisible());
    game.touchEnd(play.waste(2)->getPosition());
}

TEST(ClassRoomLevel, TheChairTakesATapOnlyOnceArmedAndTheTapCutsTheLineStillPlaying) {
    GameDriver game;
    ClassRoomPlay play = ClassRoomPlay::enter(game);
    play.skipIntro();
    play.binAllWaste();
    game.stepSeconds(1.2f);
    play.tapChair();
    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kChair) << "not armed before its hint";
    game.stepSeconds(0.5f);
    ASSERT_TRUE(play.level->hintHand()->isVisible());
    const auto lineTwo = [&] {
        for (unsigned id : game.audio()->playingEffects())
            if (game.audio()->fileOf(id) == "Step_2_2.mp3") return true;
        return false;
    };
    ASSERT_TRUE(lineTwo());
    play.tapChair();
    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kToys);
    EXPECT_FALSE(lineTwo());
    EXPECT_FALSE(play.level->hintHand()->isVisible());
}

TEST(ClassRoomLevel, TheLevelEndsOnePointNineSecondsAfterTheLastGlassPiece) {
    GameDriver game;
    ClassRoomPlay play = ClassRoomPlay::enter(game);
    playToGlass(play);
    int first = 1;
    while (!play.glassThumb(first)->isVisible()) ++first;
    for (int n = first; n < first + 4; ++n) play.placeGlass(n);
    for (int n = first; n < first + 3; ++n) play.placeGlass(ClassRoomPlay::partner(n));
    const int last = ClassRoomPlay::partner(first + 3);
    game.touchBegin(play.glassThumb(last)->getPosition());
    game.touchMove(play.glassShadow(last)->getPosition());
    game.stepSeconds(1.8f);  // the finger stays down all the while
    EXPECT_FALSE(play.panelOpen());
    EXPECT_EQ(play.level->phase(), ClassRoom_Lvl2::kFinish);
    game.stepSeconds(0.2f);
    EXPECT_TRUE(play.panelOpen());
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Level3"));
    game.touchEnd(play.glassShadow(last)->getPosition());
}

// The first toy hint after the chair shuffles only the first two toys: the
// third is shown only when the others are in the box.
TEST(ClassRoomLevel, TheFirstToyHintNeverShowsTheThirdToy) {
    const Vec2 toyHomes[] = {{201, 397}, {608, 459.5f}, {536, 164}};
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        GameDriver::Options options;
        options.seed = seed;
        GameDriver game(options);
        ClassRoomPlay play = ClassRoomPlay::enter(game);
        play.skipIntro();
        play.binAllWaste();
        game.stepSeconds(1.8f);
        play.tapChair();
        Sprite* hand = play.level->hintHand();
        for (int frame = 0; frame < 180 && !hand->isVisible(); ++frame) game.step();
        ASSERT_TRUE(hand->isVisible());
        int nearest = 0;
        for (int n = 1; n < 3; ++n)
            if (hand->getPosition().distance(toyHomes[n] - Vec2(0, 30)) <
                hand->getPosition().distance(toyHomes[nearest] - Vec2(0, 30)))
                nearest = n;
        EXPECT_NE(nearest, 2);

        // Toy 1's hint turns and pauses out of sight; toy 2's glides straight
        // and stays in sight, jumping back to the toy after each glide.
        bool everHidden = false;
        float mostTurn = 0;
        for (int frame = 0; frame < 150; ++frame) {
            game.step();
            everHidden |= !hand->isVisible();
            mostTurn = std::max(mostTurn, hand->getRotation());
        }
        EXPECT_EQ(everHidden, nearest == 0);
        EXPECT_NEAR(mostTurn, nearest == 0 ? 30 : 0, 1);
    }
}

// Nothing left for the idle hint to point at: it stays away rather than
// point at a waste already in the bin.
TEST(ClassRoomLevel, AnIdleHintWithNothingLeftToShowShowsNothing) {
    GameDriver game;
    ClassRoomPlay play = ClassRoomPlay::enter(game);
    play.skipIntro();
    game.drag(play.waste(3)->getPosition(), {600, 600}, 4);
    for (int n = 1; n <= 15; ++n) DoneTag::Mark(play.waste(n));
    game.stepSeconds(4.5f);
    EXPECT_FALSE(play.level->hintHand()->isVisible());
    EXPECT_EQ(play.level->hintHand()->getNumberOfRunningActions(), 0u);
}

// A thumbnail still announcing itself is not yet ready: its pick asks for the
// pulse alone.
TEST(ClassRoomLevel, TheNextToolCanBeTakenOnlyOnceItsVoiceLineHasEnded) {
    GameDriver game;
    ClassRoomPlay play = ClassRoomPlay::enter(game);
    playToTools(play);
    play.useTool({984.28f, 575.07f}, {{777.08f, 604.58f}, {245.5f, 719.5f}, {91.28f, 141.72f}}, 120);
    Sprite* towel = play.sprite("classroom_Towe_Use.png");
    game.stepSeconds(1.0f);
    game.touchBegin({983.31f, 467.74f});
    EXPECT_EQ(towel->getScaleX(), 0) << "Step_2_5 still plays on the towel's thumbnail";
    game.touchEnd({983.31f, 467.74f});
    game.stepSeconds(1.1f);
    game.touchBegin({983.31f, 467.74f});
    EXPECT_EQ(towel->getScaleX(), 1);
    game.touchEnd({983.31f, 467.74f});
}

struct StrokeCase {
    const char* name;
    float length;
    float chalkAlong;  // how far from the new point towards the old the chalk ends
};

// A stroke is a trail of stamps one unit apart back from the new point; the
// chalk rides on them and ends at the one nearest the old point.
TEST(ClassRoomLevel, AChalkStrokeStampsEveryWholeUnitBackTowardsTheOldPoint) {
    const StrokeCase cases[] = {
        {"a unit draws nothing", 1, 0},
        {"one and a half draw one stamp", 1.5f, 1},
        {"five draw four", 5, 4},
    };
    GameDriver game;
    ClassRoomPlay play = ClassRoomPlay::enter(game);
    playToBoard(play);
    Sprite* chalk = play.sprite("classroom_Chalk.png");
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 from{500, 640};
        game.touchBegin({437.5f, 471.5f});
        game.touchMove(from);
        const Vec2 before = chalk->getPosition();
        game.touchMove(from + Vec2(c.length, 0));
        const Vec2 expected = c.chalkAlong == 0 ? before : from + Vec2(c.length - c.chalkAlong, 0);
        EXPECT_NEAR(chalk->getPositionX(), expected.x, 1e-3);
        EXPECT_NEAR(chalk->getPositionY(), expected.y, 1e-3);
        game.touchEnd(from + Vec2(c.length, 0));
        EXPECT_EQ(chalk->getPosition(), Vec2(437.5f, 471.5f));
    }
}

TEST(ClassRoomLevel, AGlassPieceSnapsOnlyToItsOwnShadowAndOtherwiseGoesBackToItsThumb) {
    GameDriver game;
    ClassRoomPlay play = ClassRoomPlay::enter(game);
    playToGlass(play);
    int n = 1;
    while (!play.glassThumb(n)->isVisible()) ++n;
    const int other = n == 1 ? 2 : 1;
    Sprite* piece = play.sprite("classroom_puzul_glass" + std::to_string(n) + ".png");

    game.touchBegin(play.glassThumb(n)->getPosition());
    game.touchMove(play.glassShadow(other)->getPosition());
    EXPECT_FALSE(DoneTag::Is(piece));
    game.touchEnd(play.glassShadow(other)->getPosition());
    EXPECT_EQ(piece->getScaleX(), 0);
    EXPECT_EQ(play.glassThumb(n)->getScaleX(), 1) << "back at the fit's size, not at 0.7";

    play.placeGlass(n);
    EXPECT_TRUE(DoneTag::Is(piece));
    EXPECT_EQ(piece->getPosition(), play.glassShadow(n)->getPosition());
    EXPECT_TRUE(play.glassThumb(ClassRoomPlay::partner(n))->isVisible());
}

}  // namespace

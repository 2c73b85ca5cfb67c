/*
 * These tests play the fuel station, map level 10, through FuelStationPlay, which turns each chore
 * into touches, and then check pictures, positions, tags, sounds and progress. The chores unlock
 * each other in a fixed order: garbage, sponge, a tap on the board, a tap on the machine, mop,
 * broom and repair tool, whose sweep ends the level. playToSponge, playToMop and playToRepair each
 * play from the very start, so a test calls just one of them, on a fresh level. The first test
 * covers the whole way from the map, and the others take single rules apart.
 */
#include <gtest/gtest.h>

#include "Classes/levels/first_five/DoneTag.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "tests/game/FuelStationPlay.h"

using namespace engine;
using testing_support::GameDriver;
using Fuel = FuelStationViwe;

namespace {

// In the order in which the tools get their turn, which is also the order of the first rows of
// ToolTable and of the per-tool arrays in the table test. The repair tool is missing because it
// works by one contact, not by rubbing.
constexpr int kRubTools[] = {Fuel::kSponge, Fuel::kMop, Fuel::kBroom};

// Gives an empty name for a sprite without a texture, so a missing picture fails the comparison
// instead of dereferencing null.
std::string pictureOf(const Sprite* sprite) { return sprite->getTexture() ? sprite->getTexture()->getName() : ""; }

// The level's finishing bursts: LevelFinish puts them at z 80, where no
// other burst of this level goes.
int finishBursts(const Node* level) { return GameDriver::particlesAt(level, LevelScene::kBurstZ); }

TEST(FuelStationLevel, PlaysFromTheMapThroughEveryChoreToTheOpenPanel) {
    GameDriver game;
    FuelStationPlay play = FuelStationPlay::enterFromMap(game);
    ASSERT_NE(play.level, nullptr);
    EXPECT_EQ(level_map::openedLevel(game), 10);

    play.skipIntro();
    play.binAll();
    EXPECT_EQ(play.level->binnedCount(), Fuel::kGarbageCount);
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), Fuel::kGarbageCount);
    // Complet carries the number of the item and count how many are binned so far: binning item 5
    // first logs "Complet 5" and "count 1", as a later test checks.
    EXPECT_TRUE(game.logged("Complet 23"));
    EXPECT_TRUE(game.logged("count 23"));
    game.stepSeconds(FuelStationPlay::kSpongeArrives);
    for (int n = 1; n <= Fuel::kGarbageCount; ++n) {
        EXPECT_TRUE(DoneTag::Is(play.item(n))) << n;
        EXPECT_EQ(play.item(n)->getScaleX(), 0) << n;
    }
    // The bin has moved 500 to the left, from x 77.5 to -422.5, which leaves its old place free
    // for the sponge.
    EXPECT_EQ(play.level->binBack()->getPosition(), Vec2(-422.5f, 115.5f));
    EXPECT_EQ(play.level->binFront()->getPosition(), Vec2(-422.5f, 115.5f));
    EXPECT_EQ(play.level->tool(Fuel::kSponge)->getPosition(), Vec2(77.5f, 115.5f));

    play.useTool(Fuel::kSponge);
    for (int n = 1; n <= Fuel::kStainCount; ++n) EXPECT_EQ(play.level->stain(n)->getOpacity(), 0) << n;
    // The board has to come first, since the machine ignores a tap until the board has been
    // changed.
    play.tapBoard();
    play.tapMachine();
    EXPECT_EQ(pictureOf(play.level->board()), "Bord2.png");
    EXPECT_EQ(pictureOf(play.level->machine()), "FuelMachin2.png");
    play.useTool(Fuel::kMop);
    for (int n = 1; n <= Fuel::kPuddleCount; ++n) EXPECT_EQ(play.level->puddle(n)->getOpacity(), 0) << n;
    game.stepSeconds(FuelStationPlay::kBroomArrives);
    play.useTool(Fuel::kBroom);
    EXPECT_EQ(play.level->roadDust()->getOpacity(), 0);
    EXPECT_EQ(play.level->tool(Fuel::kRepairTool)->getPosition(), Vec2(98, 126.5f));

    play.repair();
    // The contact only starts the sweep; the panel must stay shut until the road marks have run
    // out.
    EXPECT_FALSE(play.panelOpen());
    game.stepSeconds(Fuel::kSweepSeconds + 0.05f);
    EXPECT_TRUE(play.panelOpen());
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level11"));
    EXPECT_EQ(play.level->roadMarks()->getPercentage(), 0);
    for (int mode : {Fuel::kSponge, Fuel::kMop, Fuel::kBroom, Fuel::kRepairTool}) {
        EXPECT_EQ(play.level->tools().stage(mode), ToolSlideIn::Stage::Gone) << mode;
        // The right edge is left of x 0, so the whole tool is off the screen and not just its
        // centre.
        EXPECT_LT(play.level->tool(mode)->getBoundingBox().getMaxX(), 0) << mode;
    }
    // A target still tagged as armed would go on answering taps after the end of the level.
    EXPECT_NE(play.level->board()->getTag(), Fuel::kArmedTag);
    EXPECT_NE(play.level->machine()->getTag(), Fuel::kArmedTag);
    EXPECT_FALSE(play.loopPlaying("tool1.mp3"));

    // The scene stays, and the back key still leads to the map.
    game.stepSeconds(3);
    EXPECT_EQ(level_map::openedLevel(game), 10);
    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
}

TEST(FuelStationLevel, GarbageLetGoShortOfTheBinGoesHomeLoweredAndPulsesAgainAfterItsOwnWait) {
    GameDriver game;
    // Entered directly and with the intro still running, so that the touch below can interrupt the
    // demonstration hand.
    FuelStationPlay play = FuelStationPlay::enter(game);
    Sprite* item = play.item(5);
    const Vec2 home = item->getPosition();
    EXPECT_EQ(play.level->demoHand()->getPosition(), play.item(1)->getPosition());
    game.stepSeconds(0.7f);
    EXPECT_EQ(item->getScaleX(), 1);  // still in its first wait

    game.touchBegin(home);  // during the intro
    EXPECT_EQ(play.level->mode(), PlaceScene::kLitterHeld);
    // A held item is lifted to z 2 to be drawn over its neighbours, and the release must put it
    // back to 0.
    EXPECT_EQ(item->getLocalZOrder(), 2);
    EXPECT_FALSE(play.level->demoHand()->isVisible());
    game.touchMove({600, 500});
    game.touchEnd({600, 500});
    EXPECT_EQ(item->getPosition(), home);
    EXPECT_EQ(item->getLocalZOrder(), 0);
    // Counted from the release. By the clock of the level 0.7 + 0.75 = 1.45 s have passed, so an
    // item that had kept its first wait would be pulsing already; at 0.75 + 0.6 = 1.35 s after the
    // release it does.
    game.stepSeconds(0.75f);
    // Equal scales show that the item is not caught halfway through a squash.
    EXPECT_EQ(item->getScaleX(), item->getScaleY());
    EXPECT_EQ(item->getScaleX(), 1);  // a new first wait of 0.8 s or more
    game.stepSeconds(0.6f);
    EXPECT_NE(item->getScaleX(), 1);

    // The failed drop has not used the item up: it can be binned now and counts as the first one.
    play.binItem(5);
    EXPECT_TRUE(DoneTag::Is(item));
    EXPECT_TRUE(game.logged("Complet 5"));
    EXPECT_TRUE(game.logged("count 1"));
}

// Each rub tool from its row: it comes to rest and pulses, and keeps
// pulsing in the hand; the tool and the probe follow the finger at the
// row's offsets; the first target goes after the row's number of rubs with
// the loop flagged on the row's sprite; rubbing a finished target starts
// the loop again only for the tools whose loop needs no dirt.
TEST(FuelStationLevel, TheToolTableDrivesTheSpongeTheMopAndTheBroom) {
    GameDriver game;
    FuelStationPlay play = FuelStationPlay::enter(game);
    const std::vector<ToolSlideIn::Tool> table = Fuel::ToolTable();
    // Three rub tools and the repair tool, whose row is not walked by the loops here.
    ASSERT_EQ(table.size(), 4u);
    for (size_t i = 0; i < std::size(kRubTools); ++i) {
        EXPECT_EQ(table[i].mode, kRubTools[i]);
        EXPECT_EQ(play.level->tool(table[i].mode), game.findSprite(table[i].picture));
    }
    // The sprite whose tag 2 says that the rubbing loop is playing: the probe for the sponge, but
    // the tool itself for the mop and the broom.
    const Node* flags[] = {play.level->probe().sprite(), play.level->tool(Fuel::kMop), play.level->tool(Fuel::kBroom)};
    // The sponge takes 5 off a stain's opacity with each rub, so 49 rubs bring it from 255 down to
    // 10, and with the last of them the stain counts as done.
    const int rubsToClean[] = {49, 49, 245};
    play.playToSponge();

    for (size_t i = 0; i < std::size(kRubTools); ++i) {
        const ToolSlideIn::Tool& row = table[i];
        SCOPED_TRACE(row.picture);
        Sprite* tool = play.level->tool(row.mode);
        ASSERT_EQ(play.level->tools().current(), row.mode);
        EXPECT_EQ(tool->getPosition(), row.rest);
        game.touchBegin(row.rest);
        ASSERT_EQ(play.level->mode(), row.mode);
        EXPECT_GT(tool->getNumberOfRunningActions(), 0u);  // the pulse goes on
        for (const RubClean::Target& t : play.targets(row.mode)) EXPECT_TRUE(t.marker->isShown());

        Sprite* first = play.targets(row.mode).front().dirt;
        // The finger must be set off from the dirt, because it is the probe, shifted by the row's
        // probeOffset, that has to touch it.
        const Vec2 at = play.fingerOver(row.mode, first);
        game.touchMove(at);
        EXPECT_EQ(tool->getPosition(), at + row.toolOffset);
        EXPECT_EQ(play.level->probe().sprite()->getPosition(), at + row.probeOffset);
        EXPECT_TRUE(play.loopPlaying("tool1.mp3"));
        EXPECT_EQ(flags[i]->getTag(), 2);
        // The loop plays on through the rubs; the one that finishes the
        // target stops it and, where it needs no dirt, starts it again.
        const int loops = game.audio()->playCount("tool1.mp3");
        // The 1 stands for the touchMove above, which has already rubbed the target once.
        EXPECT_EQ(1 + play.rubClean(at, first), rubsToClean[i]);
        EXPECT_EQ(game.audio()->playCount("tool1.mp3") - loops, row.rub.soundNeedsDirt ? 0 : 1);
        if (row.mode != Fuel::kBroom) {
            EXPECT_TRUE(play.loopPlaying("tool1.mp3"));
            EXPECT_EQ(flags[i]->getTag(), 2);
        }
        for (const RubClean::Target& t : play.targets(row.mode))
            play.rubClean(play.fingerOver(row.mode, t.dirt), t.dirt);
        // The finger is still down here. The last target takes the tool out of the hand, and the
        // release further below must not bring it back to its rest.
        EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
        EXPECT_FALSE(play.loopPlaying("tool1.mp3"));
        EXPECT_NE(flags[i]->getTag(), 2);
        EXPECT_EQ(tool->getPosition(), row.leavesTo);  // off at once
        EXPECT_EQ(play.level->probe().sprite()->getPosition(), Vec2(0, 0));
        game.touchEnd(at);

        // The mop comes only after both taps, so without them the next round would find no tool in
        // turn.
        if (row.mode == Fuel::kSponge) {
            play.tapBoard();
            play.tapMachine();
        }
        // Long enough for the slowest arrival, the broom's 0.5 + 0.5 s; the other tools are at
        // rest by then too.
        game.stepSeconds(FuelStationPlay::kBroomArrives);
    }
    EXPECT_EQ(play.level->tools().current(), Fuel::kRepairTool);
}

TEST(FuelStationLevel, ToolsLetGoEarlyGoBackToRestAndOnlyTheBroomKeepsItsRing) {
    GameDriver game;
    FuelStationPlay play = FuelStationPlay::enter(game);
    play.playToSponge();
    Sprite* sponge = play.level->tool(Fuel::kSponge);
    game.touchBegin({77.5f, 115.5f});
    EXPECT_EQ(sponge->getLocalZOrder(), 2);
    // Ten rubs leave the stain unfinished at 255 - 50 = 205, so the tool is still in the hand when
    // the finger lifts.
    play.rubAt(play.level->stain(3)->getPosition(), 10);
    game.touchEnd({600, 600});
    EXPECT_EQ(sponge->getPosition(), Vec2(77.5f, 115.5f));
    EXPECT_EQ(sponge->getLocalZOrder(), 0);
    EXPECT_EQ(play.level->stain(3)->getOpacity(), 255 - 10 * 5);
    // Letting go also clears the loop's flag and parks the probe at the origin, away from the
    // stains.
    EXPECT_EQ(play.level->probe().sprite()->getTag(), 0);
    EXPECT_EQ(play.level->probe().sprite()->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(play.loopPlaying("tool1.mp3"));
    for (int n = 1; n <= Fuel::kStainCount; ++n) EXPECT_FALSE(play.level->stainMarker(n).isShown()) << n;

    play.useTool(Fuel::kSponge);
    play.tapBoard();
    play.tapMachine();
    play.useTool(Fuel::kMop);
    game.stepSeconds(FuelStationPlay::kBroomArrives);
    // The marker of puddle 1 is used again as the ring for the road dust, and later for the repair
    // tool.
    const DropMarker& ring = play.level->puddleMarker(1);
    game.touchBegin({99.5f, 152});
    EXPECT_TRUE(ring.isShown());
    EXPECT_EQ(ring.sprite()->getPosition(), Vec2(500.5f, 156.5f));
    EXPECT_EQ(ring.sprite()->getScaleX(), 1);
    EXPECT_TRUE(play.level->broomDust()->isVisible());
    game.touchMove({300, 600});
    game.touchEnd({300, 600});
    // Unlike the sponge's rings, this one stays after the release, while the dust at the broom
    // goes out.
    EXPECT_TRUE(ring.isShown());
    EXPECT_FALSE(play.level->broomDust()->isVisible());
    EXPECT_EQ(play.level->tool(Fuel::kBroom)->getPosition(), Vec2(99.5f, 152));
}

TEST(FuelStationLevel, TheBoardAndThePumpAnswerOnlyInTurnAndTheHintPulsesOnlyAtTheBoard) {
    GameDriver game;
    FuelStationPlay play = FuelStationPlay::enter(game);
    Sprite* hint = play.level->tapHint();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(hint->getRotation(), 20);
    play.playToSponge();
    // Earlier chores may have played tap.mp3 too, so the test compares with the count at this
    // point and not with zero.
    const int taps = game.audio()->playCount("tap.mp3");
    play.tapBoard();
    play.tapMachine();
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps);
    EXPECT_EQ(pictureOf(play.level->board()), "Bord1.png");
    EXPECT_EQ(pictureOf(play.level->machine()), "FuelMachin1.png");

    // The last stain arms the board and shows the hint there; the machine stays unarmed.
    play.useTool(Fuel::kSponge);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getPosition(), Vec2(391, 659));
    const float before = hint->getScaleX();
    game.stepSeconds(0.15f);
    EXPECT_NE(hint->getScaleX(), before);
    play.tapMachine();  // not before the board
    EXPECT_EQ(pictureOf(play.level->machine()), "FuelMachin1.png");

    play.tapBoard();
    EXPECT_EQ(pictureOf(play.level->board()), "Bord2.png");
    EXPECT_FALSE(hint->isVisible());
    // The hint is hidden by the tap on the board and comes back within 0.55 s at the machine, this
    // time without a pulse.
    game.stepSeconds(0.55f);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getPosition(), Vec2(749, 346));
    EXPECT_EQ(hint->getNumberOfRunningActions(), 0u);
    const int afterBoard = game.audio()->playCount("tap.mp3");
    play.tapBoard();  // once only
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), afterBoard);

    play.tapMachine();
    EXPECT_EQ(pictureOf(play.level->machine()), "FuelMachin2.png");
    EXPECT_FALSE(hint->isVisible());
    // The mop is in turn and at its rest right after the tap, with no time stepped in between.
    EXPECT_EQ(play.level->tools().current(), Fuel::kMop);
    EXPECT_EQ(play.level->tool(Fuel::kMop)->getPosition(), Vec2(99.5f, 152));
    play.tapMachine();
    // One more than after the board: the first tap on the machine counted and the second did not.
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), afterBoard + 1);
}

TEST(FuelStationLevel, TheRepairToolLetGoBeforeItsContactStandsUprightAtRestWithItsRingHidden) {
    GameDriver game;
    FuelStationPlay play = FuelStationPlay::enter(game);
    play.playToRepair();
    Sprite* tool = play.level->tool(Fuel::kRepairTool);
    const DropMarker& ring = play.level->puddleMarker(1);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);  // it does not pulse

    game.touchBegin({98, 126.5f});
    EXPECT_EQ(play.level->mode(), Fuel::kRepairTool);
    EXPECT_TRUE(ring.isShown());
    EXPECT_EQ(ring.sprite()->getPosition(), FuelStationPlay::kRepairMark);
    // With the finger at x 400 the tool stands at 500 and its probe at 560. The probe is 160 ahead
    // of the finger, so the mark at x 914 is reached with the finger at 754, and this drag stays
    // well short of it.
    game.touchMove({400, 300});
    EXPECT_EQ(tool->getPosition(), Vec2(500, 300));
    EXPECT_EQ(tool->getRotation(), 40);
    EXPECT_TRUE(play.level->repairParticles()->isVisible());
    EXPECT_EQ(play.level->probe().sprite()->getPosition(), Vec2(560, 300));
    game.touchEnd({400, 300});
    EXPECT_EQ(tool->getPosition(), Vec2(98, 126.5f));
    EXPECT_EQ(tool->getRotation(), 0);
    EXPECT_FALSE(play.level->repairParticles()->isVisible());
    EXPECT_FALSE(ring.isShown());
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    // Without contact the sweep has not begun, so the road marks are still whole.
    EXPECT_EQ(play.level->roadMarks()->getPercentage(), 100);

    play.repair();  // a second try, with its contact
    EXPECT_FALSE(ring.isShown());
    EXPECT_EQ(play.level->tools().stage(Fuel::kRepairTool), ToolSlideIn::Stage::Gone);
}

// The road marks are a bar shown from their left edge; from the contact
// they run down to nothing in 2 s, as the tool sweeps them from the right,
// and the level ends as they go.
TEST(FuelStationLevel, TheRoadMarksRunFromAHundredToNothingInTwoSecondsAndThenTheLevelEnds) {
    GameDriver game;
    FuelStationPlay play = FuelStationPlay::enter(game);
    ProgressTimer* marks = play.level->roadMarks();
    // A bar with midpoint x 0 and change rate (1, 0) shrinks only in width and towards its left
    // edge, which lets it follow a tool that moves from right to left.
    EXPECT_EQ(marks->getType(), ProgressTimer::Type::Bar);
    EXPECT_EQ(marks->getMidpoint(), Vec2(0, 1));
    EXPECT_EQ(marks->getBarChangeRate(), Vec2(1, 0));
    play.playToRepair();
    EXPECT_EQ(marks->getPercentage(), 100);
    const int sparkles = game.audio()->playCount("object_tap_sparkle.mp3");

    play.repair();  // the contact's frame has run its first step
    Sprite* tool = play.level->tool(Fuel::kRepairTool);
    // The contact puts the tool itself on the mark. It then covers 914 in 2 s, about 7.6 in a
    // sixtieth of a second, so a tolerance of 8 allows for the first step.
    EXPECT_NEAR(tool->getPositionX(), FuelStationPlay::kRepairMark.x, 8);
    EXPECT_EQ(tool->getPositionY(), FuelStationPlay::kRepairMark.y);
    EXPECT_EQ(tool->getRotation(), 40);
    EXPECT_EQ(game.audio()->playCount("object_tap_sparkle.mp3"), sparkles + 1);
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    EXPECT_NEAR(marks->getPercentage(), 100, 1);

    game.stepSeconds(1);
    EXPECT_NEAR(marks->getPercentage(), 50, 1);
    EXPECT_NEAR(tool->getPositionX(), FuelStationPlay::kRepairMark.x / 2, 8);
    EXPECT_TRUE(play.level->repairParticles()->isVisible());
    // At 1.95 s about 2.5 percent of the marks remain, so the panel must still be shut; 0.1 s
    // later both have changed.
    game.stepSeconds(0.95f);
    EXPECT_GT(marks->getPercentage(), 0);
    EXPECT_FALSE(play.panelOpen());
    game.stepSeconds(0.1f);
    EXPECT_EQ(marks->getPercentage(), 0);
    EXPECT_TRUE(play.panelOpen());
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    // Once the sweep is over the tool still has to leave, from the left edge to its place far off
    // the screen.
    game.stepSeconds(0.2f);
    EXPECT_EQ(tool->getPosition(), Vec2(-1000, 126.5f));
}

// The mend: the repair tool used to answer a touch all through its sweep
// and after it; a second contact put the end off or finished the level a
// second time, and a release parked it at rest for good.
TEST(FuelStationLevel, TheRepairToolTouchedAgainDuringAndAfterItsSweepChangesNothingAndTheLevelEndsOnce) {
    GameDriver game;
    FuelStationPlay play = FuelStationPlay::enter(game);
    play.playToRepair();
    play.repair();
    Sprite* tool = play.level->tool(Fuel::kRepairTool);
    // Both counts are taken after the one valid contact, so any increase would come from the
    // touches that follow.
    const int taps = game.audio()->playCount("tap.mp3");
    const int sparkles = game.audio()->playCount("object_tap_sparkle.mp3");

    // A quarter of the way through the sweep, with the tool still on the screen and within reach
    // of a finger.
    game.stepSeconds(0.5f);
    const Vec2 onItsWay = tool->getPosition();
    game.touchBegin(onItsWay);
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    // The path of a valid repair, so a tool that had been taken would make its contact again.
    game.touchMove(play.repairContact());
    game.touchEnd(play.repairContact());
    game.step();
    EXPECT_LT(tool->getPositionX(), onItsWay.x);  // still sweeping
    EXPECT_EQ(tool->getRotation(), 40);

    // Had the second touch started the sweep afresh, it would have about half a second left and
    // the panel would still be shut.
    game.stepSeconds(1.45f);
    EXPECT_TRUE(play.panelOpen());
    game.stepSeconds(0.3f);
    // The tool's place after leaving, its old rest and the end of the sweep at the left edge, each
    // followed by the full drag onto the mark.
    for (Vec2 at : {tool->getPosition(), Vec2(98, 126.5f), Vec2(0, 161)}) {
        game.touchBegin(at);
        game.touchMove(play.repairContact());
        game.touchEnd(play.repairContact());
    }
    // Longer than a whole sweep of 2 s, so a second ending would have come by now and shown in the
    // finish sound or the number of bursts.
    game.stepSeconds(3);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps);
    EXPECT_EQ(game.audio()->playCount("object_tap_sparkle.mp3"), sparkles);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_EQ(finishBursts(play.level), 1);
    EXPECT_EQ(tool->getPosition(), Vec2(-1000, 126.5f));
    EXPECT_EQ(play.level->roadMarks()->getPercentage(), 0);
}

}  // namespace

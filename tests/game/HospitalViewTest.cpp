/*
 * Plays the hospital level through touches and time steps and checks the state they leave.
 * HospitalPlay enters the level, skips the intro, bins the litter and uses the tools; the tests
 * then read its level, its items and targets, and the driver's record of sounds. The path is
 * fixed: the last piece of litter gives the first tool its turn, a tool's last target passes the
 * turn on, and the broom's last stroke opens the panel. Slides and shrinks run as actions, so a
 * test steps the clock before it reads where something came to rest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/game/HospitalPlay.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// The tools in the order of their turns. TheToolTableDrivesEachOfTheFiveTools holds the level's
// own table to this order, so a row moved there must be moved here as well.
constexpr int kTools[] = {HospitalView::kWebTool, HospitalView::kSponge, HospitalView::kTowel, HospitalView::kMop,
                          HospitalView::kBroom};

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
        // The right edge is left of zero, so the whole picture is out of view and not just its
        // centre.
        EXPECT_LT(play.level->tool(mode)->getBoundingBox().getMaxX(), 0) << mode;
    }
    EXPECT_EQ(play.level->floorDust()->getOpacity(), 0);
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    for (const char* loop : {"tool1.mp3", "tool2.mp3", "tool3.mp3"})
        EXPECT_FALSE(game.audio()->isLooping(loop)) << loop;

    // The scene stays, and the back key still leads to the map.
    game.stepSeconds(3);
    EXPECT_EQ(level_map::openedLevel(game), 9);
    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
}

// Plays up to the first tool, which has just come to rest.
void playToTools(HospitalPlay& play) {
    play.skipIntro();
    play.binAll();
    // The web tool needs its slide behind it: 0.25 s after the last drop it stands at (108, 140),
    // and callers touch it there.
    play.game.stepSeconds(0.3f);
}

TEST(HospitalLevel, LitterCarriedDuringTheIntroStopsTheDemoHandForGood) {
    GameDriver game;
    HospitalPlay play = HospitalPlay::enter(game);
    Sprite* hand = play.level->demoHand();
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), HospitalPlay::kBin);
    // The hand still runs its actions after 3 s, so it is the touch and not the demo's own end
    // that stops it below.
    game.stepSeconds(3);
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(play.level->dimOverlay()->getOpacity(), 255);

    game.touchBegin(play.item(9)->getPosition());
    EXPECT_EQ(play.level->mode(), PlaceScene::kLitterHeld);
    EXPECT_EQ(play.level->heldItem(), 9);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(play.level->binMarker().isShown());
    EXPECT_EQ(play.item(9)->getLocalZOrder(), 3);
    game.touchMove({300, 300});
    game.touchEnd({300, 300});
    EXPECT_EQ(play.item(9)->getPosition(), Vec2(497.5f, 171.5f));
    EXPECT_EQ(play.item(9)->getLocalZOrder(), 3);  // it stays raised
    EXPECT_GT(play.item(9)->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(play.level->binMarker().isShown());

    play.binItem(9);
    EXPECT_EQ(play.level->binnedCount(), 1);
    // Time enough for a delayed restart of the hand to show itself; the stop has to hold, not just
    // the hiding.
    game.stepSeconds(10);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

// The mend: the item keeps its box while it hops and shrinks into the bin;
// were it picked there, one drop would count twice and the tools would
// come while a piece still lay on the floor.
TEST(HospitalLevel, AnItemTouchedWhileItDropsIntoTheBinIsNotCountedAgain) {
    GameDriver game;
    HospitalPlay play = HospitalPlay::enter(game);
    play.skipIntro();
    play.binItem(1);
    ASSERT_EQ(play.level->binnedCount(), 1);
    const int taps = game.audio()->playCount("tap.mp3");

    Sprite* dropping = play.item(1);
    // At scale 0 the item would no longer be dropping and the touch would prove nothing, so the
    // test stops here if the shrink is over.
    ASSERT_GT(dropping->getScaleX(), 0);
    game.touchBegin(dropping->getPosition());
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps);
    // The rest of a drag into the bin, played in full: had the touch picked the item, this would
    // have dropped it a second time.
    game.touchMove(HospitalPlay::kBin);
    game.touchMove(HospitalPlay::kBin + Vec2(4, 0));
    game.touchEnd(HospitalPlay::kBin);
    EXPECT_EQ(play.level->binnedCount(), 1);

    // One item is in, so the fifteen here must bring the count to exactly 16. A double count would
    // have reached 16 one piece early and called the tools with the last piece still on the floor.
    for (int n = 2; n <= HospitalView::kLitterCount; ++n) play.binItem(n);
    EXPECT_EQ(play.level->binnedCount(), HospitalView::kLitterCount);
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), HospitalView::kLitterCount);
    game.stepSeconds(0.45f);
    for (int n = 1; n <= HospitalView::kLitterCount; ++n) EXPECT_EQ(play.item(n)->getScaleX(), 0) << n;
    EXPECT_EQ(play.level->tools().current(), HospitalView::kWebTool);
}

TEST(HospitalLevel, TheSixteenthDropSendsTheBinsAwayAndCallsTheWebToolIn) {
    GameDriver game;
    HospitalPlay play = HospitalPlay::enter(game);
    play.skipIntro();
    // The strict bound leaves the last piece out: with fifteen binned no tool has its turn yet and
    // current() is 0.
    for (int n = 1; n < HospitalView::kLitterCount; ++n) play.binItem(n);
    EXPECT_EQ(play.level->tools().current(), 0);
    const int sparkles = game.audio()->playCount("object_tap_sparkle.mp3");
    play.binItem(HospitalView::kLitterCount);
    EXPECT_EQ(game.audio()->playCount("object_tap_sparkle.mp3"), sparkles + 1);
    EXPECT_EQ(play.level->tools().current(), HospitalView::kWebTool);
    EXPECT_FALSE(play.level->binMarker().isShown());
    game.stepSeconds(0.25f);
    EXPECT_EQ(play.level->binFront()->getPosition(), Vec2(-392, 140));
    EXPECT_EQ(play.level->tool(HospitalView::kWebTool)->getPosition(), Vec2(108, 140));
    for (int mode : kTools) {
        if (mode == HospitalView::kWebTool) continue;
        EXPECT_EQ(play.level->tool(mode)->getPosition(), play.row(mode).waiting) << mode;
    }
}

// Each row of the level's table: the tool comes to its rest point and
// pulses, a pick takes it, the tool and the probe follow the finger at the
// row's offsets, its first target goes after the row's number of rubs to
// the row's loop and flag, and when the group is clean it leaves for its
// point and the next row's tool comes, or the level ends.
TEST(HospitalLevel, TheToolTableDrivesEachOfTheFiveTools) {
    GameDriver game;
    HospitalPlay play = HospitalPlay::enter(game);
    // Expected values come from the level's own table, so a changed offset or step there needs no
    // change in this test. What is tested is that the play obeys the rows, not the numbers
    // themselves.
    const std::vector<ToolSlideIn::Tool> table = HospitalView::ToolTable();
    ASSERT_EQ(table.size(), std::size(kTools));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].mode, kTools[i]);
        EXPECT_EQ(play.level->tool(table[i].mode), game.findSprite(table[i].picture));
        EXPECT_EQ(play.level->tool(table[i].mode)->getPosition(), table[i].waiting);
    }
    playToTools(play);

    for (const ToolSlideIn::Tool& row : table) {
        SCOPED_TRACE(row.picture);
        Sprite* tool = play.level->tool(row.mode);
        EXPECT_EQ(play.level->tools().current(), row.mode);
        EXPECT_EQ(tool->getPosition(), row.rest);
        game.stepSeconds(0.1f);
        EXPECT_LT(tool->getScaleX(), 1);  // the wait pulse

        const int taps = game.audio()->playCount("tap.mp3");
        game.touchBegin(row.rest);
        ASSERT_EQ(play.level->mode(), row.mode);
        EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
        EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
        const std::vector<RubClean::Target>& targets = play.targets(row.mode);
        for (const RubClean::Target& t : targets) EXPECT_TRUE(t.marker->isShown());

        Sprite* first = targets.front().dirt;
        const Vec2 at = play.fingerOver(row.mode, first);
        game.touchMove(at);
        EXPECT_EQ(tool->getPosition(), at + row.toolOffset);
        EXPECT_EQ(play.level->probe().sprite()->getPosition(), at + row.probeOffset);
        EXPECT_TRUE(game.audio()->isLooping(row.rub.sound));
        EXPECT_TRUE(play.level->tools().rub(row.mode)->flagRaised());
        // The move above was the first rub, hence the 1. A target starts at 255 and goes at 20 or
        // below, so the web tool's step of 5 takes 235 / 5 = 47 rubs and the broom's step of 1
        // takes 235. With a step that does not divide 235, the last rub goes past 20, which is why
        // the quotient is rounded up.
        const int rubs = 1 + play.rubClean(at, first);
        EXPECT_EQ(rubs, static_cast<int>(std::ceil((255.0 - 20) / row.rub.step)));

        for (const RubClean::Target& t : targets) play.rubClean(play.fingerOver(row.mode, t.dirt), t.dirt);
        // The finger is still down here. The last target alone ends the hold, stops the loop and
        // sends the tool off, and the late release that follows must not disturb its leaving.
        EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
        // The count belongs to one tool's group and is back at zero for the next.
        EXPECT_EQ(play.level->cleanedCount(), 0);
        EXPECT_FALSE(game.audio()->isLooping(row.rub.sound));
        EXPECT_EQ(play.level->tools().stage(row.mode), ToolSlideIn::Stage::Gone);
        game.touchEnd(at);
        game.stepSeconds(0.25f);
        EXPECT_EQ(tool->getPosition(), row.leavesTo);
        // Only the row marked Finish may open the panel, so for the other rows this checks that it
        // is still closed.
        EXPECT_EQ(play.panelOpen(), row.after == ToolSlideIn::After::Finish);
    }
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
}

// The mend: a finished tool is on its way out for 0.2 s; caught there and
// let go it would be parked on the next tool's rest point, ahead of it in
// the pick, and the level could never end.
TEST(HospitalLevel, AToolTouchedWhileItLeavesDoesNotComeBack) {
    GameDriver game;
    HospitalPlay play = HospitalPlay::enter(game);
    playToTools(play);
    play.useTool(HospitalView::kWebTool);
    Sprite* web = play.level->tool(HospitalView::kWebTool);
    ASSERT_GT(web->getNumberOfRunningActions(), 0u);  // leaving
    const int taps = game.audio()->playCount("tap.mp3");

    const Vec2 onItsWay = testing_support::GameDriver::centreOf(web);
    game.touchBegin(onItsWay);
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps);
    game.touchMove(onItsWay + Vec2(10, 0));
    game.touchEnd(onItsWay + Vec2(10, 0));
    game.stepSeconds(0.25f);
    EXPECT_EQ(web->getPosition(), Vec2(-392, 140));

    // The sponge has the same rest point as the web tool had, so this touch shows which of the two
    // the pick finds.
    game.touchBegin({108, 140});
    EXPECT_EQ(play.level->mode(), HospitalView::kSponge);
    game.touchEnd({108, 140});
    play.useAllTools();  // the web tool's turn is over: the rest as usual
    EXPECT_TRUE(play.panelOpen());
}

TEST(HospitalLevel, ACancelledTouchLetsGoOfTheItemAndOfTheToolWithItsLoop) {
    GameDriver game;
    HospitalPlay play = HospitalPlay::enter(game);
    play.skipIntro();
    const Vec2 home = play.item(5)->getPosition();
    game.touchBegin(home);
    game.touchMove({600, 400});
    game.touchCancel({600, 400});
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    EXPECT_EQ(play.item(5)->getPosition(), home);
    EXPECT_GT(play.item(5)->getNumberOfRunningActions(), 0u);

    play.binAll();
    game.stepSeconds(0.3f);
    Sprite* spider = play.level->spider(1);
    const Vec2 at = play.fingerOver(HospitalView::kWebTool, spider);
    game.touchBegin({108, 140});
    play.rubAt(at, 5);
    ASSERT_TRUE(game.audio()->isLooping("tool1.mp3"));
    // A cancel counts as letting go: the tool is back at rest at once, its markers are hidden and
    // its loop stops, but the work stays. Five rubs at 5 each leave 255 - 25 = 230.
    game.touchCancel(at);
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    EXPECT_FALSE(game.audio()->isLooping("tool1.mp3"));
    EXPECT_EQ(spider->getTag(), 0);
    EXPECT_EQ(play.level->tool(HospitalView::kWebTool)->getPosition(), Vec2(108, 140));
    for (const RubClean::Target& t : play.targets(HospitalView::kWebTool)) EXPECT_FALSE(t.marker->isShown());
    EXPECT_EQ(spider->getOpacity(), 255 - 5 * 5);
}

TEST(HospitalLevel, AToolLetGoEarlyKeepsItsWorkAndItsFinishedRingsStayUnseen) {
    GameDriver game;
    HospitalPlay play = HospitalPlay::enter(game);
    playToTools(play);
    const int web = HospitalView::kWebTool;
    game.touchBegin({108, 140});
    play.rubClean(play.fingerOver(web, play.level->spider(1)), play.level->spider(1));
    // Ten rubs at 5 take this spider to 205, far above the 20 at which it would go, so one target
    // is clean and the other only begun.
    play.rubAt(play.fingerOver(web, play.level->spider(2)), 10);
    game.touchEnd({600, 400});
    EXPECT_EQ(play.level->tool(web)->getPosition(), Vec2(108, 140));
    EXPECT_EQ(play.level->cleanedCount(), 1);
    EXPECT_EQ(play.level->spider(2)->getOpacity(), 255 - 10 * 5);
    EXPECT_EQ(play.level->tool(web)->getNumberOfRunningActions(), 0u);  // the pulse is not restarted

    game.touchBegin({108, 140});
    const std::vector<RubClean::Target>& rings = play.targets(web);
    // A pick shows the rings of finished targets too. Such a ring stays unseen because its scale
    // is left at 0, so isShown() alone does not tell whether a ring can be seen.
    EXPECT_TRUE(rings[0].marker->isShown());
    EXPECT_EQ(rings[0].marker->sprite()->getScaleX(), 0);
    EXPECT_TRUE(rings[1].marker->isShown());
    EXPECT_GT(rings[1].marker->sprite()->getScaleX(), 0);
    game.touchEnd({108, 140});
}

TEST(HospitalLevel, TheBroomBorrowsThePuddleRingRaisesDustWhileHeldAndEndsTheLevelInItsLastStroke) {
    GameDriver game;
    HospitalPlay play = HospitalPlay::enter(game);
    playToTools(play);
    for (int mode : {HospitalView::kWebTool, HospitalView::kSponge, HospitalView::kTowel, HospitalView::kMop}) {
        play.useTool(mode);
        game.stepSeconds(0.3f);
    }
    // The mop leaves this ring at scale 0, so the broom's pick has to set the scale back to 1 as
    // well as the position; showing it alone would leave it unseen.
    const DropMarker& ring = play.level->liquidMarker(2);
    EXPECT_EQ(ring.sprite()->getScaleX(), 0);  // the mop's group finished it
    Sprite* dust = play.level->floorDust();
    const Vec2 at = play.fingerOver(HospitalView::kBroom, dust);

    game.touchBegin({138, 157});
    EXPECT_EQ(play.level->mode(), HospitalView::kBroom);
    EXPECT_TRUE(ring.isShown());
    EXPECT_EQ(ring.sprite()->getScaleX(), 1);
    EXPECT_EQ(ring.sprite()->getPosition(), Vec2(551, 60));
    EXPECT_TRUE(play.level->broomDust()->isVisible());
    // The broom's step is 1, so 100 rubs take the dust from 255 to 155. Letting go keeps that
    // value and the next hold goes on from it.
    play.rubAt(at, 100);
    EXPECT_FALSE(ring.isShown());
    EXPECT_EQ(dust->getOpacity(), 155);
    game.touchEnd(at);
    EXPECT_FALSE(play.level->broomDust()->isVisible());
    EXPECT_FALSE(game.audio()->isLooping("tool2.mp3"));
    EXPECT_EQ(dust->getOpacity(), 155);

    game.touchBegin({138, 157});
    // From 155, 134 rubs leave 21, one above the limit of 20, so the level is not over yet. The
    // single move after them reaches 20: the dust is set to 0 and the panel opens inside that same
    // move, with the finger still down.
    play.rubAt(at, 134);
    EXPECT_FALSE(play.panelOpen());
    const int loops = game.audio()->playCount("tool2.mp3");
    game.touchMove(at);
    EXPECT_EQ(dust->getOpacity(), 0);
    EXPECT_TRUE(play.panelOpen());
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_EQ(game.audio()->playCount("tool2.mp3"), loops);  // its sound step finds no dust left
    EXPECT_FALSE(game.audio()->isLooping("tool2.mp3"));
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    game.touchEnd(at);
    game.stepSeconds(0.25f);
    EXPECT_EQ(play.level->tool(HospitalView::kBroom)->getPosition(), Vec2(-402, 157));
}

}  // namespace

/*
 * Drives the garden level through a simulated game, with fingers, frames and sounds played out,
 * and checks what the level shows after the moves. One test plays the whole level from the map;
 * the others enter the garden directly and use the shared play helper to reach the chore they
 * examine. Chores open in sequence, so a test has to finish the earlier ones, waits included,
 * before its own can start. Game, helper and level pointer belong to the fixture and are made
 * afresh for a test, so no progress carries over. The expected positions, opacities and sound
 * counts are tied to the level's layout and timings, and change with them.
 */
#include <gtest/gtest.h>

#include "engine/io/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/game/GardenPlay.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

using G = GardenViwe;

// The garden entered straight, as from the map.
struct Garden : ::testing::Test {
    // Declaration order matters here: members are initialised from top to bottom, `play` is built
    // from `game`, and `level` is read out of `play`. Moving `game` below either of them would use
    // it before it exists.
    GameDriver game;
    GardenPlay play = GardenPlay::enter(game);
    G* level = play.level;
};

// Builds its own driver instead of using the fixture, because it enters from the map and must also
// find the map again at the end. The stages form one chain: what a chore leaves behind is what the
// next one starts from.
TEST(GardenLevel, PlaysFromTheMapThroughTheLawnAndTheFourCloseUpsToTheOpenPanel) {
    GameDriver game;
    GardenPlay play = GardenPlay::enterFromMap(game);
    // Fatal on purpose, since the lines below dereference the level.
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
    // 254 is the mark of an object that can be tapped. It lies one step below full opacity, so the
    // eye sees no change while the code can tell it from 255.
    EXPECT_EQ(level->object(G::kHorseView)->getOpacity(), 254);
    EXPECT_TRUE(level->tapHand()->isVisible());

    play.cleanHorse();
    // A bound rather than an exact count, because one move can fill two drops and carry the count
    // past the limit.
    EXPECT_GE(level->dropsFilled(), G::kDropsToFill);
    EXPECT_LE(level->bubbleCount(), G::kBubblesLeftDry);
    EXPECT_EQ(game.findSprite("HorshSwing1.png"), level->object(G::kHorseView));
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
    // Ending the level does not itself set the next level's key, even with the panel open.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level13"));
    for (const char* loop : {"water_rever.mp3", "soap_mask.mp3", "sc3_vata_stick.mp3", "sc3_spray1.mp3"})
        EXPECT_FALSE(play.loopPlaying(loop)) << loop;

    // The open panel does not leave by itself: three seconds later the garden is still the opened
    // level, and it takes the back key to return to the map.
    game.stepSeconds(3);
    EXPECT_EQ(level_map::openedLevel(game), 12);
    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
}

// The hose's drops, held still and spread apart so that a probe touches
// only the drops a test means it to: the first `alone` each on their own,
// drops 49 and 50 side by side, so that one move can touch both.
struct GardenHose : Garden {
    // The two centres are 40 apart, as far as the probe is tall, so a probe held midway reaches
    // both.
    static constexpr Vec2 kPair[2] = {{300, 650}, {300, 690}};

    // Leaves the finger down on the hose, so the tests of this fixture start with the tool already
    // held and go straight to moves.
    void SetUp() override {
        play.playToHorse();
        play.openView(G::kHorseView);
        for (int n = 1; n <= G::kDropCount; ++n) {
            Sprite* d = level->drop(n);
            // The drops' own actions have to stop first, or they would go on changing the scale
            // and position set below.
            d->stopAllActions();
            d->setScale(1);
            // Drops 1 to 48 stand in rows of eight, 70 apart across and 60 apart upwards from
            // (260, 120). Drop 10 has n - 1 = 9, so column 1 and row 1, which puts it at (330,
            // 180). Later drops take their place from the pair, which has room for numbers 49 and
            // 50 only.
            d->setPosition(n >= 49 ? kPair[n - 49] : Vec2(260.0f + 70 * ((n - 1) % 8), 120.0f + 60 * ((n - 1) / 8)));
        }
        game.touchBegin(play.row(G::kPipe).rest);
    }
    Vec2 fingerOver(Vec2 p) const { return play.fingerFor(G::kPipe, p); }
    // What the probe at `finger` touches.
    std::vector<int> touched(Vec2 finger) const {
        // A box of 40 by 40 centred 180 to the left of the finger; the further 20 is half its
        // width. A finger at (440, 120) gives x from 240 to 280 and y from 100 to 140, centred on
        // (260, 120). The 180 repeats the hose's probe offset by hand, so the two must change
        // together.
        const Rect probe(finger.x - 180 - 20, finger.y - 20, 40, 40);
        std::vector<int> drops;
        for (int n = 1; n <= G::kDropCount; ++n) {
            if (probe.intersectsRect(level->drop(n)->getBoundingBox())) drops.push_back(n);
        }
        return drops;
    }
    // Sends `n` moves that alternate between `finger` and one unit to its right, so consecutive
    // moves in a batch differ while the probe stays on the same drops. With n = 1 the finger lands
    // exactly on `finger`.
    void moves(Vec2 finger, int n) {
        for (int i = 0; i < n; ++i) game.touchMove(finger + Vec2(i % 2 == 0 ? 0.0f : 1.0f, 0));
    }
};

// The mend: 20 a move in 8-bit arithmetic wrapped 240 to 4, so a drop all
// but vanished on its 13th touch and counted only on its 25th.
TEST_F(GardenHose, ADropFillsByTwentyNeverWrapsAndCountsOnItsThirteenthTouchingMove) {
    Sprite* d = level->drop(1);
    const Vec2 finger = fingerOver(d->getPosition());
    // Guards the setup: if the probe also reached a neighbour, the counts below would mix two
    // drops.
    ASSERT_EQ(touched(finger), std::vector<int>{1});
    for (int move = 1; move <= 12; ++move) {
        moves(finger, 1);
        EXPECT_EQ(d->getOpacity(), 20 * move) << move;
        EXPECT_EQ(level->dropsFilled(), 0) << move;
    }
    // 240 + 20 would be 260, above what eight bits hold, so the drop stops at 255 and is counted
    // on this move.
    moves(finger, 1);
    EXPECT_EQ(d->getOpacity(), 255);
    EXPECT_EQ(level->dropsFilled(), 1);
    moves(finger, 20);  // a full drop takes no more
    EXPECT_EQ(d->getOpacity(), 255);
    EXPECT_EQ(level->dropsFilled(), 1);
    EXPECT_TRUE(play.holding(G::kPipe));
}

// The mend: several drops can fill in one move, so the count can step over
// forty; tested for equality, the hose would never be done.
TEST_F(GardenHose, AMoveThatTakesTheCountFromThirtyNineToFortyOneEndsTheWatering) {
    // Thirteen moves fill one drop, as 12 x 20 = 240 is still short of full. Filling them singly,
    // with the probe checked beforehand, gives exactly 39 and leaves no other drop partly filled.
    for (int n = 1; n <= 39; ++n) {
        const Vec2 finger = fingerOver(level->drop(n)->getPosition());
        ASSERT_EQ(touched(finger), std::vector<int>{n});
        moves(finger, 13);
    }
    ASSERT_EQ(level->dropsFilled(), 39);
    for (int n : {49, 50}) {
        // Aims 30 to the outer side of the pair, so that only one of the two is reached. For drop
        // 49 the probe is centred at y 620 and covers 600 to 640, well away from drop 50 at 690;
        // for drop 50 it covers 700 to 740.
        const Vec2 finger = fingerOver(kPair[n - 49] + Vec2(0, n == 49 ? -30.0f : 30.0f));
        ASSERT_EQ(touched(finger), std::vector<int>{n});
        // One move short of full: both drops wait at 240 and neither is counted yet.
        moves(finger, 12);
        ASSERT_EQ(level->drop(n)->getOpacity(), 240);
    }
    ASSERT_EQ(level->dropsFilled(), 39);

    // The midpoint is (300, 670), so the probe covers y from 650 to 690 and takes in both centres.
    const Vec2 both = fingerOver((kPair[0] + kPair[1]) / 2);
    ASSERT_EQ(touched(both), (std::vector<int>{49, 50}));
    // Taken just before the deciding move, so that earlier sparkles do not matter. Two drops fill
    // in that move, yet the end of the chore may sound only once.
    const int sparkles = game.audio()->playCount("object_tap_sparkle.mp3");
    moves(both, 1);
    EXPECT_EQ(level->dropsFilled(), 41);
    EXPECT_EQ(level->mode(), PlaceScene::kNothingHeld);
    EXPECT_EQ(game.audio()->playCount("object_tap_sparkle.mp3"), sparkles + 1);
    EXPECT_FALSE(play.loopPlaying("water_rever.mp3"));
    EXPECT_EQ(level->tools().current(), G::kSprayBottle);
    // Drops 40 to 48 were not touched by any move here; ending the chore fills them too.
    for (int n = 1; n <= G::kDropCount; ++n) EXPECT_EQ(level->drop(n)->getOpacity(), 255) << n;
    EXPECT_EQ(play.tool(G::kPipe)->getPosition(), Vec2(1429, 213));
    // The finger is still down when the chore ends. Lifting it now must not disturb the change of
    // tools, and the spray bottle still arrives at its rest.
    game.touchEnd(both);
    game.stepSeconds(0.6f);
    EXPECT_EQ(play.tool(G::kSprayBottle)->getPosition(), Vec2(850, 147));
    EXPECT_EQ(play.tool(G::kSprayBottle)->getOpacity(), 254);
}

TEST_F(GardenHose, HeldLeftOfItsReachTheHoseStaysWhereItWasAndFillsNothing) {
    Sprite* pipe = play.tool(G::kPipe);
    const Vec2 finger = fingerOver(level->drop(1)->getPosition());
    moves(finger, 3);
    // Three touching moves of 20, a known level from which the move out of reach can be judged.
    ASSERT_EQ(level->drop(1)->getOpacity(), 60);
    EXPECT_TRUE(level->pipeWater()->isVisible());
    EXPECT_TRUE(play.loopPlaying("water_rever.mp3"));
    // Too far left for the hose: tool and probe keep the place of the last accepted move instead
    // of following the finger.
    game.touchMove({390, 300});
    EXPECT_EQ(pipe->getPosition(), finger);
    EXPECT_EQ(level->probe().sprite()->getPosition(), finger + Vec2(-180, 0));
    moves(finger, 1);
    // 60 + 20: the refused move added nothing, and the hose was still held, so the next move
    // within reach counts as usual.
    EXPECT_EQ(level->drop(1)->getOpacity(), 80);

    // Let go outside its reach, the hose still returns to its rest, with water, sound and tag all
    // cleared.
    game.touchEnd({390, 300});
    EXPECT_EQ(pipe->getPosition(), Vec2(929, 213));
    EXPECT_FALSE(level->pipeWater()->isVisible());
    EXPECT_FALSE(play.loopPlaying("water_rever.mp3"));
    EXPECT_EQ(pipe->getTag(), 0);
}

// The mend: the sponge, done, glides off for half a second; caught then and
// let go, it was parked on the towel's rest, ahead of the towel.
TEST_F(Garden, TheSpongeTouchedWhileItLeavesDoesNotComeBack) {
    play.playToHorse();
    play.openView(G::kHorseView);
    play.waterAll();
    play.sprayOnce();
    EXPECT_FALSE(play.level->sprayDrop(1)->getOpacity() == 0);
    play.wipeBubbles(G::kSponge, 255);
    EXPECT_GE(play.level->bubbleCount(), G::kBubblesToFoam);
    EXPECT_EQ(play.level->sprayDrop(1)->getOpacity(), 0);
    Sprite* sponge = play.tool(G::kSponge);
    // The touch below proves something only while the sponge is still gliding, so this must hold
    // before going on.
    ASSERT_GT(sponge->getNumberOfRunningActions(), 0u);  // leaving

    game.stepSeconds(0.1f);
    const int taps = game.audio()->playCount("tap.mp3");
    const Vec2 onItsWay = GameDriver::centreOf(sponge);
    game.touchBegin(onItsWay);
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps);
    game.touchMove(onItsWay + Vec2(10, 0));
    game.touchEnd(onItsWay + Vec2(10, 0));
    game.stepSeconds(0.5f);
    // 500 to the right of the shared rest: the glide ran to its end despite the touch.
    EXPECT_EQ(sponge->getPosition(), Vec2(1385.5f, 186.5f));
    EXPECT_EQ(play.level->tools().stage(G::kSponge), ToolSlideIn::Stage::Gone);

    // The towel rests where the sponge did, so this press also shows that the sponge no longer
    // stands in its way.
    game.touchBegin({885.5f, 186.5f});
    EXPECT_EQ(play.level->mode(), G::kHorseTowel);
    game.touchEnd({885.5f, 186.5f});
}

// The horse fades to its tappable mark over 0.1 s, 2 s after the dustpan is
// emptied, and reads tappable from the fade's first frame: a tap then takes
// it for good, and its close-up opens once.
TEST_F(Garden, TheHorseTappedAsItTurnsTappableStaysTakenAndOpensOnce) {
    // The steps are played singly because the helper that empties the dustpan also waits 2.3 s,
    // which would run past the fade this test needs to catch.
    play.skipIntro();
    play.binAll();
    play.sweepAll();
    game.drag(play.row(G::kDustpan).rest, GardenPlay::kBin - play.row(G::kDustpan).toolOffset, 6);
    Sprite* horse = level->object(G::kHorseView);
    game.stepSeconds(2.0f);
    // Goes frame by frame to stop on the first one that reads 254; the limit of 12 keeps a horse
    // that does not turn tappable from hanging the test.
    for (int frames = 0; frames < 12 && horse->getOpacity() != 254; ++frames) game.step();
    ASSERT_EQ(horse->getOpacity(), 254);
    ASSERT_GT(horse->getNumberOfRunningActions(), 0u);  // still fading

    const int taps = game.audio()->playCount("tap.mp3");
    play.openView(G::kHorseView);
    // By now the 0.1 s fade would be long over. Had it been left running after the tap, it would
    // have written 254 back and made the horse tappable again.
    EXPECT_EQ(horse->getOpacity(), 255);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    EXPECT_EQ(play.row(G::kPipe).rest, play.tool(G::kPipe)->getPosition());

    // A second tap on the taken horse must do nothing: no tap sound and no second opening
    // scheduled.
    game.tapNode(horse);
    game.stepSeconds(0.6f);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    EXPECT_FALSE(level->isScheduled("HoursSwingOpen"));
}

// The backdrop of a close-up goes 0.7 s after its last chore; the next
// object is tappable at once and opens 0.5 s after its tap, so the close-up
// that comes must keep the backdrop it brings.
TEST_F(Garden, ACloseUpOpenedWhileTheOneBeforeGoesKeepsItsBackdrop) {
    play.playToHorse();
    play.openView(G::kHorseView);
    // Played step by step, since the full horse helper ends with a wait of 1.8 s, by which time
    // the old backdrop would already be gone.
    play.waterAll();
    play.sprayOnce();
    play.wipeBubbles(G::kSponge, 255);
    game.stepSeconds(0.6f);
    play.wipeBubbles(G::kHorseTowel, 0);
    ASSERT_TRUE(Opacity::kSwappedMark.IsArmed(level->object(G::kSlideView)));

    // Opening takes 1.1 s of steps, so the old close-up's 0.7 s runs out during it; one more
    // second leaves time for any late fade to show.
    play.openView(G::kSlideView);
    game.stepSeconds(1);
    EXPECT_EQ(level->backdrop()->getScaleX(), 1);
    EXPECT_EQ(level->backdrop()->getOpacity(), 255);
    EXPECT_EQ(level->closeUp(G::kSlideView)->getOpacity(), 255);
}

TEST_F(Garden, LitterIsTakenAtFullOpacityOnceShrinksWhileHeldAndHopsIntoTheStillBin) {
    game.stepSeconds(0.6f);  // the bins have slid in, the intro runs on
    EXPECT_EQ(level->binFront()->getPosition(), GardenPlay::kBin);
    EXPECT_EQ(level->dimOverlay()->getOpacity(), 255);
    EXPECT_TRUE(level->demoHand()->isVisible());

    // Two items, because the held size differs between them: 0.5 for item 6 and 0.7 for item 7.
    for (int n : {6, 7}) {
        Sprite* item = play.level->litterItem(n);
        const Vec2 home = item->getPosition();
        game.touchBegin(home);
        EXPECT_EQ(level->heldItem(), n);
        EXPECT_EQ(item->getScaleX(), n == 6 ? 0.5f : 0.7f);
        EXPECT_EQ(item->getLocalZOrder(), 5);
        EXPECT_TRUE(level->binMarker().isShown());
        EXPECT_FALSE(level->demoHand()->isVisible());
        game.touchMove({600, 500});
        game.touchEnd({600, 500});
        // Let go away from the bin, the item is back home at once; what still runs is its wobble,
        // not a journey.
        EXPECT_EQ(item->getPosition(), home);
        EXPECT_GT(item->getNumberOfRunningActions(), 0u);
        game.stepSeconds(0.7f);
        EXPECT_EQ(item->getScaleX(), 1);  // the wobble brings it back to size
    }

    Sprite* item = level->litterItem(7);
    play.binItem(7);
    EXPECT_EQ(level->binnedCount(), 1);
    // A binned item stays at 254, so it no longer reads as litter to be taken, even while it is
    // still visible on its way in.
    EXPECT_EQ(item->getOpacity(), 254);
    EXPECT_EQ(item->getLocalZOrder(), 0);
    EXPECT_FALSE(level->binMarker().isShown());
    game.stepSeconds(0.1f);
    EXPECT_EQ(level->binFront()->getScaleX(), 1);  // no bounce
    game.touchBegin(item->getPosition());          // on its way in
    EXPECT_EQ(level->mode(), PlaceScene::kNothingHeld);
    game.touchEnd(item->getPosition());
    game.stepSeconds(0.4f);
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(level->binnedCount(), 1);

    for (int n = 1; n <= G::kLitterCount; ++n) {
        // Item 7 is already in the bin. The sound count below covers it as well, so a second
        // binning from the touch on its way in would show up there.
        if (n != 7) play.binItem(n);
    }
    EXPECT_EQ(level->binnedCount(), G::kLitterCount);
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), G::kLitterCount);
    game.stepSeconds(0.65f);
    EXPECT_EQ(play.tool(G::kGroundBroom)->getPosition(), Vec2(217.5f, 137));
    EXPECT_EQ(play.tool(G::kGroundBroom)->getTag(), G::kGroundBroomTag);
    EXPECT_EQ(play.tool(G::kDustpan)->getPosition(), Vec2(311.5f, 61));
    EXPECT_EQ(level->tools().current(), G::kGroundBroom);
}

TEST_F(Garden, TheBroomSweepsEachPileIntoTheDustpanWhichIsTakenOnlyWhileShownAndNotEmptied) {
    play.skipIntro();
    play.binAll();
    game.stepSeconds(0.7f);
    Sprite* pan = play.tool(G::kDustpan);
    game.touchBegin(play.row(G::kGroundBroom).rest);
    for (int n = 1; n <= G::kPileCount; ++n) EXPECT_TRUE(level->pileMarker(n).isShown()) << n;
    // One move onto a pile is enough to sweep it, and it brings the dustpan to the pile.
    game.touchMove(play.fingerFor(G::kGroundBroom, level->pile(1)->getPosition()));
    EXPECT_EQ(level->pilesSwept(), 1);
    EXPECT_EQ(pan->getPosition(), level->pile(1)->getPosition() + Vec2(-60, 50));
    game.touchEnd({600, 600});
    EXPECT_EQ(play.tool(G::kGroundBroom)->getPosition(), Vec2(217.5f, 137));
    EXPECT_EQ(pan->getPosition(), Vec2(311.5f, 61));
    for (int n = 1; n <= G::kPileCount; ++n) EXPECT_FALSE(level->pileMarker(n).isShown()) << n;
    game.stepSeconds(0.4f);
    EXPECT_TRUE(level->panPile(1)->isVisible());
    EXPECT_FALSE(level->pile(1)->isVisible());

    game.touchBegin(play.row(G::kGroundBroom).rest);
    for (int n = 2; n <= 4; ++n) game.touchMove(play.fingerFor(G::kGroundBroom, level->pile(n)->getPosition()));
    EXPECT_EQ(level->pilesSwept(), 4);
    EXPECT_EQ(level->mode(), PlaceScene::kNothingHeld);
    EXPECT_EQ(game.audio()->playCount("effect_slurp.mp3"), 4);
    game.touchEnd({600, 600});
    EXPECT_EQ(level->tools().current(), G::kDustpan);

    game.stepSeconds(0.1f);  // before DustPanShow
    // The dustpan already has its turn here, but it is not yet shown at 254, so a press on it is
    // ignored.
    game.touchBegin(GameDriver::centreOf(pan));
    EXPECT_EQ(level->mode(), PlaceScene::kNothingHeld);
    game.touchEnd(GameDriver::centreOf(pan));
    game.stepSeconds(0.5f);
    EXPECT_EQ(pan->getOpacity(), 254);
    EXPECT_EQ(pan->getPosition(), Vec2(263.5f, 85));
    EXPECT_EQ(play.tool(G::kGroundBroom)->getPosition(), Vec2(-716, 257.5f));
    EXPECT_TRUE(level->demoHand()->isVisible() || level->demoHand()->getNumberOfRunningActions() > 0);

    game.touchBegin({263.5f, 85});
    EXPECT_EQ(level->mode(), G::kDustpan);
    EXPECT_EQ(level->demoHand()->getScaleX(), 0);
    EXPECT_TRUE(level->pileMarker(1).isShown());
    // The first pile's marker is used again, moved to the bin to show where the dustpan goes.
    EXPECT_EQ(level->pileMarker(1).sprite()->getPosition(), Vec2(157.5f, 175.5f));
    game.touchEnd({400, 300});
    // Let go short of the bin, the dustpan settles at its row's rest, not at the (263.5, 85) where
    // it was first shown.
    EXPECT_EQ(pan->getPosition(), Vec2(311.5f, 61));

    play.emptyDustpan();
    EXPECT_TRUE(DoneTag::Is(pan));
    game.touchBegin(GameDriver::centreOf(pan));
    EXPECT_EQ(level->mode(), PlaceScene::kNothingHeld);
    game.touchEnd(GameDriver::centreOf(pan));
    EXPECT_EQ(level->object(G::kHorseView)->getOpacity(), 254);
}

// Each rub tool of the slide and the swing: its tag (or none) lets it
// answer, its sound starts on the first contact (looping, or once), its
// release takes the flag down but for the trowel, whose scrape belongs to
// its chore, and its dirt goes at 20 after its number of rubs.
TEST_F(Garden, EachRubToolAnswersByItsTagAndRubsItsDirtAway) {
    play.playToHorse();
    play.cleanHorse();
    play.openView(G::kSlideView);

    // One row for a tool, in the order the tools take their turns, because the loop plays the
    // level forward and cannot go back. `flagKept` says whether releasing the tool leaves its
    // contact flag raised.
    struct Case {
        int mode;
        int tag;  // 0: the tool answers by its turn alone
        const char* sound;
        bool loops;
        bool flagKept;
    } cases[] = {
        {G::kSlideTowel, G::kTowelOnSlideTag, "sc3_vata_stick.mp3", true, false},
        {G::kTrowel, 0, "Chisel_sound.mp3", false, true},
        {G::kPaintSpray, 0, "sc3_spray1.mp3", true, false},
        {G::kSlideGum, G::kOnSlideTag, "Glue_Gun_Sound.mp3", false, false},
        {G::kSlidePolisher, G::kOnSlideTag, "soap_mask.mp3", true, false},
        {G::kSwingTowel, G::kTowelOnSwingTag, "soap_mask.mp3", true, false},
        {G::kSwingPolisher, G::kOnSwingTag, "soap_mask.mp3", true, false},
        {G::kSwingGum, G::kOnSwingTag, "Glue_Gun_Sound.mp3", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The swing's first tool comes only after its close-up is opened, so the view changes in
        // the middle of the table.
        if (c.mode == G::kSwingTowel) play.openView(G::kSwingView);
        const ToolSlideIn::Tool& row = play.row(c.mode);
        Sprite* tool = play.tool(c.mode);
        game.stepSeconds(0.25f);
        ASSERT_EQ(level->tools().current(), c.mode);
        EXPECT_EQ(tool->getPosition(), row.rest);
        if (c.tag) {
            EXPECT_EQ(tool->getTag(), c.tag);
        }

        game.touchBegin(row.rest);
        ASSERT_EQ(level->mode(), c.mode);
        EXPECT_TRUE(level->workMarker().isShown());
        const RubClean* rub = level->tools().rub(c.mode);
        Sprite* dirt = rub->targets().front().dirt;
        const Vec2 at = play.fingerFor(c.mode, dirt->getPosition());
        const int heard = game.audio()->playCount(c.sound);
        game.touchMove(at);
        EXPECT_EQ(tool->getPosition(), at + row.toolOffset);
        EXPECT_EQ(level->probe().sprite()->getPosition(), at + row.probeOffset);
        EXPECT_EQ(game.audio()->playCount(c.sound), heard + 1);
        EXPECT_EQ(play.loopPlaying(c.sound), c.loops);
        EXPECT_TRUE(rub->flagRaised());
        EXPECT_FALSE(level->workMarker().isShown());
        if (c.mode == G::kPaintSpray) {
            EXPECT_TRUE(level->paintMist()->isVisible());
            // 200 up takes the tool off the dirt, which hides the mist; the next move goes back so
            // that the rubbing below meets the dirt again.
            game.touchMove(at + Vec2(0, 200));
            EXPECT_FALSE(level->paintMist()->isVisible());
            game.touchMove(at);
        }
        // The condition is never true, so the limit of 3 ends the rubbing. Staying in contact must
        // not start the sound again.
        play.rubUntil(
            at, [] { return false; }, 3);
        EXPECT_EQ(game.audio()->playCount(c.sound), heard + 1);

        game.touchEnd(at);
        EXPECT_EQ(tool->getPosition(), row.rest);
        EXPECT_EQ(rub->flagRaised(), c.flagKept);
        EXPECT_FALSE(play.loopPlaying(c.sound));
        EXPECT_FALSE(level->workMarker().isShown());
        EXPECT_FALSE(level->paintMist()->isVisible());
        // Opacity at release, the starting point for the count of moves below.
        const uint8_t left = dirt->getOpacity();

        game.touchBegin(row.rest);
        game.touchMove(at);
        // A flag lowered at release lets the next contact sound again, giving two plays. The
        // trowel's flag stayed up, so its count remains at one.
        EXPECT_EQ(game.audio()->playCount(c.sound), heard + (c.flagKept ? 1 : 2));
        EXPECT_EQ(dirt->getOpacity(), RubClean::stepDown(left, row.rub.step));
        // The leading 1 is the move already made at this spot after the tool was taken up again.
        int moves = 1 + play.rubUntil(
                            at, [&] { return dirt->getOpacity() == 0; }, 300);
        // The moves needed to come down to 20 or less, rounded up, as dirt at 20 is cleared at
        // once. With 205 left and a step of 15, 185 / 15 rounds up to 13: twelve rubs leave 25,
        // the thirteenth leaves 10.
        EXPECT_EQ(moves, static_cast<int>((left - 20 + row.rub.step - 1) / row.rub.step));
        // The chore ends at its last target, not at the one measured above, so the tool works
        // through the group until it is no longer held.
        for (const RubClean::Target& t : rub->targets())
            play.rubUntil(
                play.fingerFor(c.mode, t.dirt->getPosition()), [&] { return !play.holding(c.mode); }, 300);
        EXPECT_EQ(level->mode(), PlaceScene::kNothingHeld);
        EXPECT_FALSE(play.loopPlaying(c.sound));
        EXPECT_EQ(level->tools().stage(c.mode), ToolSlideIn::Stage::Gone);
        EXPECT_EQ(tool->getPosition(), row.leavesTo);
        game.touchEnd(at);
    }
    EXPECT_EQ(level->slideDirt(5)->getOpacity(), 0);  // wiped with dirt 6
    EXPECT_EQ(play.tool(G::kSwingGum)->getTag(), 0);
    EXPECT_EQ(play.tool(G::kSwingPolisher)->getTag(), 0);
    game.stepSeconds(1.5f);
    EXPECT_EQ(level->object(G::kBenchView)->getOpacity(), 254);
    EXPECT_EQ(level->closeUp(G::kSwingView)->getScaleX(), 0);
}

TEST_F(Garden, NailsGoOnlyIntoFreePlacesAndTheHammerDrivesAllSixFromTheFirst) {
    play.playToHorse();
    play.cleanHorse();
    play.cleanSlide();
    play.cleanSwing();
    play.openView(G::kBenchView);
    play.game.stepSeconds(0.6f);

    // A plank let go away from its place goes back below the bench.
    game.drag(play.row(G::kPlank1).rest, {950, 200}, 6);
    EXPECT_EQ(play.tool(G::kPlank1)->getPosition(), Vec2(500, 108.5f));
    EXPECT_FALSE(level->plank(1)->isVisible());
    play.layPlanks();
    ASSERT_EQ(level->tools().current(), G::kNailTool);
    EXPECT_EQ(play.tool(G::kNailTool)->getOpacity(), 254);

    const Vec2 rest = play.row(G::kNailTool).rest;
    // The places can be filled in any order, so the test starts with the second.
    game.drag(rest, level->placedNail(2)->getPosition(), 8);
    EXPECT_EQ(level->nailsPlaced(), 1);
    EXPECT_TRUE(level->placedNail(2)->isVisible());
    // The tool is away for half a second; then nail 2's place is taken.
    game.touchBegin(rest);
    EXPECT_EQ(level->mode(), PlaceScene::kNothingHeld);
    game.touchEnd(rest);
    game.stepSeconds(0.55f);
    game.drag(rest, level->placedNail(2)->getPosition(), 8);
    // The place is taken, so the nail is not counted again and the tool goes back to its rest.
    EXPECT_EQ(level->nailsPlaced(), 1);
    EXPECT_EQ(play.tool(G::kNailTool)->getPosition(), rest);
    for (int n : {1, 3, 4, 5, 6}) {
        game.drag(rest, level->placedNail(n)->getPosition(), 8);
        game.stepSeconds(0.55f);
    }
    EXPECT_EQ(level->nailsPlaced(), G::kNailCount);
    EXPECT_FALSE(play.tool(G::kNailTool)->isVisible());
    EXPECT_EQ(level->tools().current(), G::kHammer);

    // Only nail 1 starts the hammer.
    game.drag(play.row(G::kHammer).rest, level->placedNail(2)->getPosition(), 8);
    EXPECT_EQ(play.tool(G::kHammer)->getPosition(), play.row(G::kHammer).rest);
    // Reaching nail 1 is enough: the hammer leaves the finger during the move, before it is
    // lifted.
    game.touchBegin(play.row(G::kHammer).rest);
    game.touchMove(level->placedNail(1)->getPosition());
    EXPECT_EQ(level->mode(), PlaceScene::kNothingHeld);
    game.touchEnd(level->placedNail(1)->getPosition());
    EXPECT_EQ(play.tool(G::kHammer)->getPosition(), Vec2(862, 324.5f));
    // The last broom has its turn as soon as the hammer starts, though it is checked at its rest
    // only after the hammering.
    EXPECT_EQ(level->tools().current(), G::kLastBroom);
    EXPECT_EQ(play.tool(G::kLastBroom)->getTag(), G::kLastBroomTag);

    EXPECT_EQ(game.findSprite("Bench_gardern2.png"), level->object(G::kBenchView));
    // Stops between two events: the nails are hidden and the planks show their nailed pictures,
    // while the backdrop is still full. One more second sees it gone.
    game.stepSeconds(8.6f);
    for (int n = 1; n <= G::kNailCount; ++n) EXPECT_FALSE(level->placedNail(n)->isVisible()) << n;
    EXPECT_EQ(game.findSprite("Use_stik_withdot.png"), level->plank(1));
    EXPECT_EQ(game.findSprite("Use_Stiks1_with.png"), level->plank(2));
    EXPECT_EQ(game.findSprite("Use_Stiks2_withdot.png"), level->plank(3));
    EXPECT_EQ(level->backdrop()->getOpacity(), 255);
    game.stepSeconds(1);
    EXPECT_EQ(level->backdrop()->getOpacity(), 0);
    EXPECT_EQ(play.tool(G::kHammer)->getPosition(), Vec2(1815, 500.5f));
    EXPECT_EQ(play.tool(G::kLastBroom)->getPosition(), Vec2(167.5f, 137));

    play.lastSweep();
    EXPECT_TRUE(play.panelOpen());
    // With the level over, pressing where the last broom rested must not pick up anything.
    game.touchBegin({167.5f, 137});
    EXPECT_EQ(level->mode(), PlaceScene::kNothingHeld);
    game.touchEnd({167.5f, 137});
}

}  // namespace

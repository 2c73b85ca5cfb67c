/*
 * These tests play the two scenes of the fuel-making level with simulated touches and stepped
 * time, and read the outcome from nodes, phases and sounds. One long test goes from the map
 * through both scenes to the panel, while two fixtures open either scene directly for the finer
 * rules. Helpers such as playShredder, tapArrow, playMachineTwo and playMachineRoom each carry a
 * scene from one stage to the next, so they have to run in the order of play. Most waits sit just
 * before or just after a moment when something must change, so a changed duration in the scenes
 * means changed numbers here.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Fit.h"
#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "engine/io/UserDefault.h"
#include "tests/game/FuelPlantPlay.h"
#include "tests/support/PanelItems.h"

using namespace engine;
using namespace fuel_play;
using testing_support::GameDriver;
using testing_support::mapButton;

namespace {

// The z order at which both scenes place their particle bursts. The panel must stay below it, so
// that the finishing burst is drawn over the panel.
constexpr int kBurstsZ = 800;

// Map level 8 from its site through the shredder, the processing machine and
// both runs of the bottling line to the open panel, as a child plays it.
TEST(FuelPlant, PlaysFromTheMapThroughBothScenesToTheOpenPanel) {
    GameDriver game;  // strict assets: a misspelt picture or sound fails the play
    FeulMakingPlat* first = openFromMap(game);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(game.hostCallCount("showFullAd"), 1);
    const Shredder& shredder = first->shredder();
    ASSERT_EQ(shredder.pieceCount(), FeulMakingPlat::kPieces);
    // Chips 15, 31 and 47 of the shredder, the pot and the pile.
    EXPECT_EQ(game.findSprites("Plastic_Waste_Cut16.png").size(), 9u);
    EXPECT_TRUE(game.logged("Plastic_Waste_Plastic 12"));

    skipIntro(game, first);
    EXPECT_EQ(game.audio()->playCount("Step_7_1.mp3"), 1);
    ASSERT_TRUE(shredder.hand()->isVisible());
    playShredder(game, first);
    // ASSERT rather than EXPECT, because everything below depends on this phase; going on from a
    // wrong one would only produce a trail of misleading failures.
    ASSERT_EQ(first->phase(), FeulMakingPlat::kPour);
    for (int id = 1; id <= FeulMakingPlat::kPieces; ++id) EXPECT_EQ(shredder.piece(id)->getScaleX(), 0) << id;
    EXPECT_EQ(first->machineTwoLayer()->getScale(), 0);

    tapArrow(game, shredder.nextArrow());
    game.stepSeconds(0.4f);
    EXPECT_TRUE(first->machineTwoIn());
    EXPECT_EQ(first->machineTwoLayer()->getScale(), 1);
    EXPECT_EQ(shredder.overlay()->getOpacity(), 0);
    EXPECT_EQ(game.audio()->playCount("Step_7_2.mp3"), 1);
    EXPECT_NE(shredderScene(game), nullptr);  // the first arrow keeps the scene

    playMachineTwo(game, first);
    ASSERT_EQ(first->phase(), FeulMakingPlat::kDone);
    // The pour's and the four handles' bursts, over everything.
    EXPECT_EQ(GameDriver::particlesAt(first->machineTwoLayer(), kBurstsZ), 5);
    for (size_t k = 0; k < first->pileChips().size(); ++k) EXPECT_EQ(first->pileChips()[k]->getScaleX(), 0) << k;
    // playCount counts the starts and sounding asks what plays now, so this line and the next
    // together say that the sound ran exactly once and has ended.
    EXPECT_EQ(game.audio()->playCount("dustremove.mp3"), 1);
    EXPECT_FALSE(sounding(game, "dustremove.mp3"));
    EXPECT_TRUE(sounding(game, "machine_6.mp3"));
    // An opacity of 254 belongs to a part that takes no tap. It looks like 255 on the screen, but
    // the state can be read back from it.
    for (int n = 1; n <= FeulMakingPlat::kHandles; ++n) EXPECT_EQ(first->handle(n)->getOpacity(), 254) << n;

    // The silence has to be checked before any more time is stepped: the second scene starts the
    // same machine_6.mp3, after which the two hums could not be told apart.
    game.tapNode(shredder.nextArrow());
    EXPECT_FALSE(sounding(game, "machine_6.mp3"));  // the tap silences the machine
    game.stepSeconds(0.65f);
    FeulMakingPlat_2* second = bottlingScene(game);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(game.hostCallCount("showFullAd"), 1);  // no interstitial on the way in
    EXPECT_TRUE(sounding(game, "machine_6.mp3"));    // the bottling line's own hum

    playMachineRoom(game, second);
    ASSERT_EQ(second->step(), FeulMakingPlat_2::kFill);
    EXPECT_FALSE(sounding(game, "machine_6.mp3"));
    // The sounds hand over in turn: machine_6 plays through the machine room, machine_5 from its
    // end until the run is started.
    EXPECT_TRUE(sounding(game, "machine_5.mp3"));
    EXPECT_EQ(game.findSprites("Motter_on.png").size(), 2u);

    startRun(game, second);
    EXPECT_FALSE(sounding(game, "machine_5.mp3"));
    EXPECT_EQ(game.audio()->playCount("Step_7_3.mp3"), 1);
    // The last argument is the time a bottle takes to fill at that pipe, 3.3 s at the first and
    // 1.8 s at the second, the same numbers as in the Run table further down.
    for (int bottle = 1; bottle <= 2; ++bottle) serveBottle(game, second->pipeHandleA(), 3.3f);
    EXPECT_EQ(game.audio()->playCount("Oil_Pouring.mp3"), 2);
    ASSERT_EQ(second->step(), FeulMakingPlat_2::kCap);

    // The line needs this pause of about 2 s between the runs before the second one can be
    // started.
    game.stepSeconds(2.05f);
    startRun(game, second);
    for (int bottle = 1; bottle <= 2; ++bottle) serveBottle(game, second->pipeHandleB(), 1.8f);
    EXPECT_EQ(second->step(), FeulMakingPlat_2::kLastRide);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    // The machine room's four, one a bottle in each run and the finish, this
    // one over the panel.
    EXPECT_EQ(GameDriver::particlesAt(second, kBurstsZ), 9);
    EXPECT_LT(second->panel()->getLocalZOrder(), kBurstsZ);
    EXPECT_EQ(game.findSprites("Plastic_Waste_Bottel_cap.png").size(), 2u);
    for (int n = 1; n <= FeulMakingPlat_2::kBottles; ++n) {
        EXPECT_TRUE(second->bottle(n).cap->isVisible()) << n;
        EXPECT_FLOAT_EQ(second->bottle(n).back->getPositionX(), 1364) << n;
    }
    game.stepSeconds(1.1f);
    EXPECT_GT(mapButton(second->panel())->getNumberOfRunningActions(), 0u);  // the map button pulses
    // Reaching the open panel must not store the Level9 key by itself; code that sets it at the
    // finish would fail here.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level9"));
    EXPECT_EQ(game.hostCallCount("showFullAd"), 1);
}

// Opens the first scene without the map and skips its intro. Googletest builds a new fixture for
// each test, so no touch or phase carries over, and a failed ASSERT in SetUp keeps the test body
// from running with a null scene.
struct FuelShredderTest : ::testing::Test {
    GameDriver game;
    FeulMakingPlat* scene = nullptr;
    void SetUp() override {
        scene = openDirectly<FeulMakingPlat>(game);
        ASSERT_NE(scene, nullptr);
        skipIntro(game, scene);
    }
};

TEST_F(FuelShredderTest, ThePotAndTheHandlesOfTheUnseenMachineDoNothingBeforeTheArrowHasGrownItIn) {
    playShredder(game, scene);
    ASSERT_EQ(scene->phase(), FeulMakingPlat::kPour);
    ASSERT_EQ(scene->machineTwoLayer()->getScale(), 0);

    // Where the pot and the ring will be once the machine is in.
    const Vec2 potHome = DesignPos(132.62f, 157.83f);
    // A layer at scale 0 draws all its children at one point, so the pot's and the ring's places
    // on the screen are given as numbers here instead of being read off the nodes.
    const Vec2 ring = DesignPos(197.96f, 392.43f) + Vec2(40, -30);
    // One gesture used both before and after the machine is in, so that a different result can
    // come only from the machine's state and not from the finger's path.
    auto dragPot = [&] {
        game.touchBegin(potHome);
        game.touchMove((potHome + ring) / 2);
        game.touchMove(ring);
        game.touchEnd(ring);
    };
    dragPot();
    EXPECT_EQ(scene->heldPiece(), 0);
    EXPECT_EQ(scene->pot()->getOpacity(), 255);
    EXPECT_EQ(scene->pot()->getPosition(), DesignPos(132.62f, 157.83f));
    // Longer than a real pour, which moves the phase on between 2.05 and 2.15 s, as measured
    // below. A drag that had secretly poured would have reached kHandle1 by now.
    game.stepSeconds(2.5f);
    EXPECT_EQ(scene->phase(), FeulMakingPlat::kPour);
    EXPECT_EQ(scene->pileChips().front()->getScaleX(), 0);

    // Nor while it grows.
    game.tapNode(scene->shredder().nextArrow());
    // The growth is bracketed: at 0.6 s the machine is not yet in, and at 0.6 + 0.25 = 0.85 s it
    // is.
    game.stepSeconds(0.6f);
    ASSERT_FALSE(scene->machineTwoIn());
    game.touchBegin(potHome);
    EXPECT_EQ(scene->heldPiece(), 0);
    game.touchEnd(potHome);
    game.stepSeconds(0.25f);
    ASSERT_TRUE(scene->machineTwoIn());

    // Once in, the same drag pours, and the handles turn in order, each once
    // its own hint has armed it.
    EXPECT_EQ(scene->pot()->getOpacity(), 255);
    dragPot();
    EXPECT_EQ(scene->pot()->getOpacity(), 254);
    // The pot reads 254 at once, but the phase waits for the chips: still kPour at 2.05 s,
    // kHandle1 at 2.15 s.
    game.stepSeconds(2.05f);
    EXPECT_EQ(scene->phase(), FeulMakingPlat::kPour);
    game.stepSeconds(0.1f);
    EXPECT_EQ(scene->phase(), FeulMakingPlat::kHandle1);
    // Chip k must end exactly on slot k of the hopper's pile, so both lists have to keep the same
    // length and order.
    for (size_t k = 0; k < scene->pileChips().size(); ++k)
        EXPECT_EQ(scene->pileChips()[k]->getPosition(), scene->hopperPile()[k]) << k;
    // Both taps come before handle 1 is armed. The tick count standing at 3 shows that neither has
    // turned anything.
    game.tapNode(scene->handle(2));
    game.tapNode(scene->handle(1));                             // its hint comes 1 s after the pour
    EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3"), 3);  // the shredder's ticks only
    game.stepSeconds(1.05f);
    // Handle 1 is armed now, and handle 2 is tapped first to show that it still waits for its
    // turn.
    game.tapNode(scene->handle(2));
    EXPECT_EQ(scene->handle(2)->getOpacity(), 254);
    game.tapNode(scene->handle(1));
    EXPECT_EQ(scene->handle(1)->getOpacity(), 254);
    EXPECT_TRUE(sounding(game, "dustremove.mp3"));
}

TEST_F(FuelShredderTest, APotLetGoShortOfTheRingGoesHomeAndSquashesAgain) {
    playShredder(game, scene);
    tapArrow(game, scene->shredder().nextArrow());
    const Vec2 home = scene->pot()->getPosition();
    game.touchBegin(GameDriver::centreOf(scene->pot()));
    // heldPiece returns 0 for an empty hand, and kHoldsPot tells the pot apart from an ordinary
    // piece.
    EXPECT_EQ(scene->heldPiece(), FeulMakingPlat::kHoldsPot);
    EXPECT_TRUE(scene->secondMarker()->isVisible());
    // A point away from the ring, so the release counts as a miss and sends the pot home.
    game.touchMove({600, 300});
    game.touchEnd({600, 300});
    EXPECT_EQ(scene->heldPiece(), 0);
    EXPECT_EQ(scene->pot()->getPosition(), home);
    EXPECT_FALSE(scene->secondMarker()->isVisible());
    EXPECT_GT(scene->pot()->getNumberOfRunningActions(), 0u);
    // A second, complete pour shows that the miss has left the pot ready to be taken again.
    pourPot(game, scene);
    EXPECT_EQ(scene->pot()->getOpacity(), 254);
}

TEST_F(FuelShredderTest, PiecesAnswerOnlyWhileCollecting) {
    const Shredder& shredder = scene->shredder();
    playShredder(game, scene);
    // By now the piece has shrunk to scale 0 but its node still exists, so only the phase or the
    // missing size can keep a touch at its centre from picking it up.
    game.touchBegin(GameDriver::centreOf(shredder.piece(3)));
    EXPECT_EQ(shredder.heldPiece(), 0);
    game.touchEnd(GameDriver::centreOf(shredder.piece(3)));
}

TEST_F(FuelShredderTest, EveryTargetLiesWellInsideTheWindowAndApartFromTheOthers) {
    const Shredder& shredder = scene->shredder();
    // The pieces are measured before playShredder, since they end at scale 0. The handles, the pot
    // and its ring are measured only after the arrow has brought their layer to full size.
    for (int id = 1; id <= shredder.pieceCount(); ++id)
        EXPECT_TRUE(wellInside(GameDriver::centreOf(shredder.piece(id)))) << id;
    EXPECT_TRUE(wellInside(overHopper(scene)));
    playShredder(game, scene);
    tapArrow(game, scene->shredder().nextArrow());
    std::vector<Rect> boxes;
    for (int n = 1; n <= FeulMakingPlat::kHandles; ++n) {
        EXPECT_TRUE(wellInside(GameDriver::centreOf(scene->handle(n)))) << n;
        boxes.push_back(scene->handle(n)->getBoundingBox());
    }
    EXPECT_TRUE(wellInside(GameDriver::centreOf(scene->pot())));
    EXPECT_TRUE(wellInside(overSecondMarker(scene)));
    // Starting j at i + 1 compares each pair once and no box with itself: four handles give six
    // comparisons.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << i << j;
    // The pot at home does not already hold the ring.
    EXPECT_FALSE(scene->pot()->getBoundingBox().containsPoint(scene->secondMarker()->getPosition()));
}

// Opens the bottling scene directly at its first step, with handle A already armed. The two
// helpers below look at both belts and all the gears together.
struct BottlingTest : ::testing::Test {
    GameDriver game;
    FeulMakingPlat_2* scene = nullptr;
    void SetUp() override {
        scene = openDirectly<FeulMakingPlat_2>(game);
        ASSERT_NE(scene, nullptr);
    }
    // Not the opposite of conveyorRunning: with one belt paused and the gears still turning, both
    // return false. A half-stopped line therefore fails whichever check is made.
    bool conveyorPaused() const {
        bool all = paused(scene->beltA()) && paused(scene->beltB());
        for (Sprite* gear : scene->gears()) all = all && paused(gear);
        return all;
    }
    bool conveyorRunning() const {
        bool none = !paused(scene->beltA()) && !paused(scene->beltB());
        for (Sprite* gear : scene->gears()) none = none && !paused(gear);
        return none;
    }
};

TEST_F(BottlingTest, TheMachineRoomsTargetsGoInOrderAndAnArmedOneIsTheOnlyOneThatAnswers) {
    EXPECT_TRUE(sounding(game, "machine_6.mp3"));
    // Handle A is armed from the start; the others are passed over.
    for (Sprite* target : {scene->handleB(), scene->motorA(), scene->motorB()}) {
        // A target tapped out of turn must not start any action, and the step must stay at
        // kHandleA after all three taps.
        game.tapNode(target);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(scene->step(), FeulMakingPlat_2::kHandleA);
    EXPECT_TRUE(scene->hand()->isVisible());
    EXPECT_EQ(scene->hand()->getPosition(), scene->handleA()->getPosition() + Vec2(0, -40));
    playMachineRoom(game, scene);
    EXPECT_EQ(scene->step(), FeulMakingPlat_2::kFill);
    EXPECT_EQ(game.audio()->playCount("button_pressed.mp3"), 2);
    EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3"), 6);
    EXPECT_EQ(scene->dimOverlay()->getOpacity(), 255);
    const std::vector<std::string> every{"handle A", "handle B", "motor A", "motor B"};
    // Paired by index with the names above, which serve only to label failures, so the two lists
    // must keep the same order.
    const Sprite* targets[] = {scene->handleA(), scene->handleB(), scene->motorA(), scene->motorB()};
    for (size_t i = 0; i < every.size(); ++i) {
        EXPECT_EQ(targets[i]->getOpacity(), 254) << every[i];
        EXPECT_TRUE(wellInside(GameDriver::centreOf(targets[i]))) << every[i];
    }
}

TEST_F(BottlingTest, TheConveyorStopsForEachBottleRestartsAfterEachCloseAndTheLevelEndsExactlyOnce) {
    playMachineRoom(game, scene);
    tapArrow(game, scene->nextArrow());
    EXPECT_EQ(scene->conveyorLayer()->getScale(), 1);
    EXPECT_TRUE(wellInside(GameDriver::centreOf(scene->pipeHandleA())));
    // The sum is 6.4 s: the two stages of the way in, less the 0.85 s already spent, plus a margin
    // of 0.05 s that puts the checks just after the stop.
    game.stepSeconds(0.6f + 6.6f - 0.85f + 0.05f);  // the bottle reaches the pipe
    ASSERT_TRUE(scene->bottleWaiting());
    EXPECT_TRUE(conveyorPaused());
    EXPECT_FALSE(sounding(game, "machine_4.mp3"));
    EXPECT_FLOAT_EQ(scene->bottle(1).front->getPositionX(), 599.87f);
    EXPECT_TRUE(scene->hand()->isVisible());

    // What differs between the two runs: the pipe to tap, its filling time in seconds, and the
    // step expected once the first bottle has been closed and moved on.
    struct Run {
        Sprite* pipe;
        float filling;
        int closedStep;
    };
    const Run runs[] = {{scene->pipeHandleA(), 3.3f, FeulMakingPlat_2::kFill},
                        {scene->pipeHandleB(), 1.8f, FeulMakingPlat_2::kCap}};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run + 1);
        const Run& r = runs[run];
        // The arrow has already brought the first run's bottle to its pipe. The second run has to
        // be started, after its pause, before a bottle waits there.
        if (run == 1) {
            ASSERT_EQ(scene->step(), FeulMakingPlat_2::kCap);
            game.stepSeconds(2.05f);
            startRun(game, scene);
            ASSERT_TRUE(scene->bottleWaiting());
            EXPECT_TRUE(conveyorPaused());
        }
        for (int bottle = 1; bottle <= 2; ++bottle) {
            SCOPED_TRACE(bottle);
            // Taken while the belt stands still, so that the same value later proves it has not
            // moved during the filling, and a different one proves the ride.
            const Vec2 belt = scene->beltA()->getPosition();
            game.tapNode(r.pipe);  // open
            // bottleWaiting drops at the opening tap, is true again right after the closing tap,
            // and drops once more when the belt restarts.
            EXPECT_FALSE(scene->bottleWaiting());
            game.stepSeconds(0.5f);
            game.tapNode(r.pipe);  // filling: the pipe takes no tap
            EXPECT_EQ(r.pipe->getOpacity(), 254);
            // The 0.5 s already stepped is taken off: 3.3 + 1.05 - 0.5 = 3.85 s at the first pipe
            // and 2.35 s at the second. The pipe is then back at 255 and can be closed.
            game.stepSeconds(r.filling + 1.05f - 0.5f);
            EXPECT_EQ(scene->beltA()->getPosition(), belt);  // still stopped while it fills
            EXPECT_EQ(r.pipe->getOpacity(), 255);

            game.tapNode(r.pipe);  // close
            EXPECT_TRUE(scene->bottleWaiting());
            EXPECT_TRUE(conveyorPaused());
            // 0.28 s and then 0.28 + 0.07 = 0.35 s bracket the restart 0.31 s after the close.
            game.stepSeconds(0.28f);
            EXPECT_TRUE(conveyorPaused());
            game.stepSeconds(0.07f);
            EXPECT_TRUE(conveyorRunning());  // 0.31 s after the close
            EXPECT_FALSE(scene->bottleWaiting());
            EXPECT_TRUE(sounding(game, "machine_4.mp3"));
            game.stepSeconds(2);
            game.tapNode(r.pipe);  // riding: the pipe takes no tap
            EXPECT_EQ(r.pipe->getOpacity(), 254);
            EXPECT_NE(scene->beltA()->getPosition(), belt);
            // Another 3.01 s, which makes 5.36 s since the close: 0.31 s until the restart, 5 s of
            // riding and a margin of 0.05 s.
            game.stepSeconds(5.31f - 0.35f - 2 + 0.05f);
            EXPECT_TRUE(scene->bottleWaiting());
            EXPECT_TRUE(conveyorPaused());
            EXPECT_FALSE(sounding(game, "machine_4.mp3"));
            // The last bottle ends the level, so its step is kLastRide and is checked after the
            // loops.
            if (run == 1 && bottle == 2) break;
            // The first run gives kFill after bottle 1 and kCap after bottle 2; the second run
            // gives kCap after bottle 1.
            EXPECT_EQ(scene->step(), bottle == 1 ? r.closedStep : FeulMakingPlat_2::kCap);
        }
    }
    EXPECT_EQ(scene->step(), FeulMakingPlat_2::kLastRide);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_EQ(game.findSprites("Plastic_Waste_Bottel_back.png").size(), 2u);
    // Nothing more comes: no second finish, however long the line stands.
    const size_t nodes = scene->getChildrenCount();
    // Far longer than any ride or filling above, so a leftover timer would have fired by now and
    // shown up in the sound count, the step or the number of children.
    game.stepSeconds(30);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_TRUE(conveyorPaused());
    EXPECT_EQ(scene->step(), FeulMakingPlat_2::kLastRide);
    EXPECT_EQ(scene->getChildrenCount(), nodes);
    for (Sprite* pipe : {scene->pipeHandleA(), scene->pipeHandleB()}) EXPECT_EQ(pipe->getOpacity(), 254);
}

TEST_F(BottlingTest, TheBackKeyWhileTheConveyorRunsLeadsToTheMapAndSilencesIt) {
    playMachineRoom(game, scene);
    tapArrow(game, scene->nextArrow());
    // The first bottle needs more than 6 s to reach the pipe, so at 2 s the belt is surely
    // running. Once it had stopped, the silence after the back key would prove nothing.
    game.stepSeconds(2);
    ASSERT_TRUE(sounding(game, "machine_4.mp3"));
    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
    EXPECT_FALSE(sounding(game, "machine_4.mp3"));
}

}  // namespace

/*
 * Plays the compost level through a GameDriver, tapping and dragging as a finger would, and checks
 * steps, sounds, sprite state and saved progress on the way. One test goes from the map through
 * the machine scene and the composting and bagging line to the open panel. Two fixtures then open
 * a scene directly and look closely at its timing, touch rules and sprite counts, and a last test
 * presses back at four moments. Time passes through the driver's steps, so the waits are tied to
 * the scene's delays and the order of helper calls matters: a tap before its hint is expected to
 * do nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Classes/Setting_panel.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "tests/game/CompostPlantPlay.h"
#include "tests/support/PanelItems.h"

using namespace engine;
using namespace compost_play;
using testing_support::GameDriver;
using testing_support::mapButton;

namespace {

TEST(CompostPlant, PlaysFromTheMapThroughBothScenesAndThreeBagsToTheOpenPanel) {
    GameDriver game;  // strict assets: a misspelt picture or sound fails the play
    CompostMakingPlant* machine = openFromMap(game);
    ASSERT_NE(machine, nullptr);
    // Opening the level from the map has already asked for one ad; this is the baseline for the
    // second, which comes with the scene change after the arrow.
    EXPECT_EQ(game.hostCallCount("showFullAd"), 1);

    playMachine(game, machine);
    ASSERT_EQ(machine->step(), CompostMakingPlant::kWaitsForArrow);
    EXPECT_EQ(game.hostCallCount("showFullAd"), 1);  // not before the arrow's bounce
    game.stepSeconds(0.65f);
    CompostMakingPlant2* line = lineScene(game);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(game.hostCallCount("showFullAd"), 2);

    playCompostingLine(game, line);
    ASSERT_EQ(line->step(), BaggingLine::kHopperDue);
    EXPECT_EQ(line->motorLoopId(), 0u);
    playBaggingLine(game, line);
    EXPECT_EQ(line->line().bag(), BaggingLine::kBags);
    // The two waits straddle the delay of 2.5 s: at 2.4 s the progress must still be unsaved, at
    // 2.55 s it must be saved.
    game.stepSeconds(2.4f);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level7"));  // 2.5 s after the last lever
    game.stepSeconds(0.15f);

    EXPECT_EQ(line->step(), BaggingLine::kLineDone);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Level7"));
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    // A count of exactly one catches both a prompt that was skipped and one that was started again
    // by a repeated step.
    for (int prompt = 1; prompt <= 7; ++prompt)
        EXPECT_EQ(game.audio()->playCount("Step_6_" + std::to_string(prompt) + ".mp3"), 1) << prompt;
    game.stepSeconds(1.1f);
    EXPECT_GT(mapButton(line->panel())->getNumberOfRunningActions(), 0u);  // the map button pulses
    game.stepSeconds(2.3f);                                                // the last bag's ride off
    for (int bag = 1; bag <= BaggingLine::kBags; ++bag) {
        EXPECT_FALSE(line->line().nodes().bagFronts[bag]->isVisible()) << bag;
        EXPECT_FLOAT_EQ(line->line().nodes().bagBacks[bag]->getPositionX(), 1400) << bag;
    }
    EXPECT_FLOAT_EQ(line->line().nodes().bagBacks[4]->getPositionX(), -100);
}

}  // namespace

namespace {

// Tells whether the file is still playing now, unlike playCount, which also counts plays that have
// ended or been cut.
bool sounding(GameDriver& game, const std::string& file) {
    for (unsigned id : game.audio()->playingEffects())
        if (game.audio()->fileOf(id) == file) return true;
    return false;
}

// GoogleTest builds a new fixture for each test, so driver and scene are never shared. A null
// scene fails the ASSERT in SetUp, and the test body is then skipped.
struct CompostMachineTest : ::testing::Test {
    GameDriver game;
    CompostMakingPlant* scene = nullptr;
    void SetUp() override {
        scene = openDirectly<CompostMakingPlant>(game);
        ASSERT_NE(scene, nullptr);
    }
    // A tray entry holds two sprites: the thumb that rests in the tray and the tool that follows
    // the finger. This returns the second, the free function thumb() the first.
    Sprite* tool(int n) const { return scene->tray().tool(n).tool; }
};

TEST_F(CompostMachineTest, AToolLetGoOffItsRingFliesBackAndItsThumbCanBeTakenAgain) {
    skipIntro(game, scene);
    Sprite* keyThumb = thumb(scene, CompostMakingPlant::kKey);
    const Vec2 home = keyThumb->getPosition();
    ASSERT_EQ(keyThumb->getOpacity(), 255);

    // Taking the thumb swaps the sprites: the thumb goes to scale 0, the tool follows the finger
    // and the ring shows where to drop it.
    game.touchBegin(home);
    EXPECT_EQ(scene->heldTool(), CompostMakingPlant::kKey);
    EXPECT_TRUE(scene->dropMarker()->isVisible());
    EXPECT_EQ(keyThumb->getScaleX(), 0);
    game.touchMove({600, 300});
    EXPECT_EQ(tool(CompostMakingPlant::kKey)->getPosition(), Vec2(600, 300));
    game.touchEnd({600, 300});
    EXPECT_EQ(scene->heldTool(), CompostMakingPlant::kNoTool);
    EXPECT_FALSE(scene->dropMarker()->isVisible());
    // The flight home takes a moment; before it ends, the thumb is not yet back to be taken.
    game.stepSeconds(0.15f);
    EXPECT_EQ(tool(CompostMakingPlant::kKey)->getPosition(), home);
    EXPECT_EQ(tool(CompostMakingPlant::kKey)->getScaleX(), 0);
    EXPECT_EQ(keyThumb->getOpacity(), 255);
    EXPECT_GT(keyThumb->getScaleX(), 0.9f);
    EXPECT_GT(keyThumb->getNumberOfRunningActions(), 0u);  // pulsing again

    // A full second try. It starts with a touch on the thumb, so the step advances only if the
    // thumb really can be taken again.
    putKeyIn(game, scene);
    EXPECT_EQ(scene->step(), CompostMakingPlant::kWaitsForMud);
    EXPECT_EQ(scene->heldTool(), CompostMakingPlant::kNoTool);
    EXPECT_TRUE(scene->openTopDoor()->isVisible());
    EXPECT_FALSE(scene->topDoor()->isVisible());
}

// A thumb whose tool is out keeps opacity 255 at scale 0; a touch on the
// spot where it rests must not take the tool again and start its chores over.
TEST_F(CompostMachineTest, AThumbWhoseToolIsOutTakesNoTouchOnItsSpot) {
    skipIntro(game, scene);
    putKeyIn(game, scene);
    game.stepSeconds(0.15f);
    const Vec2 keyHome = thumb(scene, CompostMakingPlant::kKey)->getPosition();
    ASSERT_EQ(thumb(scene, CompostMakingPlant::kKey)->getOpacity(), 255);
    ASSERT_EQ(thumb(scene, CompostMakingPlant::kKey)->getScaleX(), 0);

    // Taking the key may already have played this sound, so the count is compared with its value
    // here and not with zero.
    const int taps = game.audio()->playCount("tap.mp3");
    // At scale 0 the thumb shrinks to its position, so the exact point and one half a unit off are
    // both tried.
    for (const Vec2 p : {keyHome, keyHome + Vec2(0.5f, 0.5f)}) {
        game.touchBegin(p);
        game.touchMove(keyAtLock(scene));
        game.touchEnd(keyAtLock(scene));
    }
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps);
    EXPECT_EQ(scene->step(), CompostMakingPlant::kWaitsForMud);

    // The mud bucket's thumb during its pour, likewise.
    const Vec2 mudHome = thumb(scene, CompostMakingPlant::kMudBucket)->getPosition();
    dropBucket(game, scene, CompostMakingPlant::kMudBucket);
    game.stepSeconds(1);
    game.touchBegin(mudHome);
    EXPECT_EQ(scene->heldTool(), CompostMakingPlant::kNoTool);
    game.touchEnd(mudHome);
    // With the 1 s above this makes 3.85 s from the drop, past the 3.65 s that pourBucket allows
    // for a pour and the next thumb.
    game.stepSeconds(2.85f);
    EXPECT_EQ(scene->step(), CompostMakingPlant::kWaitsForWater);
    EXPECT_EQ(thumb(scene, CompostMakingPlant::kMudBucket)->getOpacity(), 150);
}

TEST_F(CompostMachineTest, TheKeyCutsThePromptBeforeItsSparkle) {
    skipIntro(game, scene);
    game.stepSeconds(0.2f);
    ASSERT_TRUE(sounding(game, "Step_6_1.mp3"));
    // Marks the end of the call log, so that the search below sees just the calls made by putting
    // the key in.
    const size_t before = game.audio()->calls().size();
    putKeyIn(game, scene);
    EXPECT_FALSE(sounding(game, "Step_6_1.mp3"));
    const std::vector<AudioCall>& calls = game.audio()->calls();
    // The log's size stands for "not found". The loop keeps the first stop and the last sparkle
    // after the mark.
    size_t stop = calls.size(), sparkle = calls.size();
    for (size_t i = before; i < calls.size(); ++i) {
        if (calls[i].op == AudioCall::Op::StopAllEffects && stop == calls.size()) stop = i;
        if (calls[i].op == AudioCall::Op::PlayEffect && calls[i].file == "object_tap_sparkle.mp3") sparkle = i;
    }
    // The order matters because stopping all effects after the sparkle had begun would silence it
    // too. A missing stop fails here, since its index would be the log's size; a missing sparkle
    // fails on the next line.
    EXPECT_LT(stop, sparkle);
    EXPECT_LT(sparkle, calls.size());
}

TEST_F(CompostMachineTest, FallingPiecesSinkIntoTheMachineOneByOneAndASpareCallMovesNothing) {
    startMud(game, scene);
    // Piece k sinks 0.3 k + 0.1 s after the drop, the others wait above.
    for (int k = 1; k <= CompostMakingPlant::kPieces; ++k) {
        // The loop below steps until piece k drops to z-order 1. Its bound on game time makes a
        // piece that never sinks fail the checks instead of hanging the test.
        SCOPED_TRACE(k);
        while (scene->mudLump(k)->getLocalZOrder() != 1 && game.time() < 100) game.step();
        // The counter holds the number of the piece due next, so it reads k + 1 once piece k has
        // sunk.
        EXPECT_EQ(scene->pieceZIndex(), k + 1);
        if (k < CompostMakingPlant::kPieces) {
            EXPECT_EQ(scene->mudLump(k + 1)->getLocalZOrder(), 6);
        }
    }
    game.stepSeconds(0.5f);
    EXPECT_FALSE(scene->mudLump(CompostMakingPlant::kPieces)->isVisible());

    // More calls than pieces: numbers 11 and 12 reach no piece.
    scene->SetZ();
    scene->setWastZ();
    // Both calls advance the same counter: ten sunk pieces leave it at 11, and the two spare calls
    // take it to 13.
    EXPECT_EQ(scene->pieceZIndex(), CompostMakingPlant::kPieces + 3);
    for (int k = 1; k <= CompostMakingPlant::kPieces; ++k) {
        EXPECT_EQ(scene->mudLump(k)->getLocalZOrder(), 1) << k;
        EXPECT_EQ(scene->wastePiece(k)->getLocalZOrder(), 6) << k;
    }
}

TEST_F(CompostMachineTest, KeyButtonAndSideDoorReactOnlyOnceTheirHintArmsThemAndOnlyOnce) {
    skipIntro(game, scene);
    putKeyIn(game, scene);
    game.stepSeconds(0.15f);
    for (int tool = CompostMakingPlant::kMudBucket; tool <= CompostMakingPlant::kWasteBucket; ++tool)
        pourBucket(game, scene, tool);
    ASSERT_EQ(scene->step(), CompostMakingPlant::kWaitsForKeyOut);

    Sprite* key = tool(CompostMakingPlant::kKey);
    game.tapNode(scene->button());  // a later chore: not armed
    game.tapNode(key);              // its hint is 0.5 s away
    // Opacity 254 is the state of a control whose hint has not come yet; the early taps must leave
    // it there.
    EXPECT_EQ(key->getOpacity(), 254);
    EXPECT_EQ(scene->button()->getOpacity(), 254);
    game.stepSeconds(0.5f);
    EXPECT_TRUE(scene->hand()->isVisible());
    game.tapNode(key);
    EXPECT_FALSE(scene->hand()->isVisible());
    EXPECT_TRUE(scene->topDoor()->isVisible());
    game.stepSeconds(0.25f);
    EXPECT_EQ(scene->step(), CompostMakingPlant::kWaitsForButton);

    game.stepSeconds(0.5f);
    game.tapNode(scene->sideDoor());
    EXPECT_EQ(scene->sideDoor()->getOpacity(), 254);
    game.tapNode(scene->button());
    // The second tap comes before the sound's delay has run out. A count of 1 after 0.2 s shows
    // that it did not start the machine twice.
    game.tapNode(scene->button());
    EXPECT_EQ(game.audio()->playCount("mixer.mp3"), 0);
    game.stepSeconds(0.2f);
    EXPECT_EQ(game.audio()->playCount("mixer.mp3"), 1);
    game.stepSeconds(3.6f);
    EXPECT_EQ(scene->step(), CompostMakingPlant::kWaitsForSideDoor);
    // The run must leave both halves of the machine at their normal scale, with no stretch left
    // over.
    EXPECT_EQ(scene->machineFront()->getScaleX(), 1);
    EXPECT_EQ(scene->machineBack()->getScaleY(), 1);
}

struct CompostLineTest : ::testing::Test {
    GameDriver game;
    CompostMakingPlant2* scene = nullptr;
    void SetUp() override {
        scene = openDirectly<CompostMakingPlant2>(game);
        ASSERT_NE(scene, nullptr);
    }
    // Counts sprites directly on the line layer whose texture name begins with the compost prefix;
    // rfind with position 0 is a prefix test. The machine's standing pile is included, so callers
    // compare against it.
    int piecesOnLine() const {
        int n = 0;
        for (Node* child : scene->lineLayer()->getChildren()) {
            auto* s = dynamic_cast<Sprite*>(child);
            if (s && s->getTexture()->getName().rfind("organic_Compost", 0) == 0) ++n;
        }
        return n;
    }
    // Counts every node below the running scene, so a leak in any layer shows up.
    int nodes() const {
        int n = 0;
        game.runningScene()->forEachDescendant([&n](Node*) { ++n; });
        return n;
    }
    // Counts copies sounding at this moment, so two overlapping loops give 2 and a stopped one
    // gives 0.
    int loopsOf(const std::string& file) const {
        int n = 0;
        for (unsigned id : game.audio()->playingEffects())
            if (game.audio()->fileOf(id) == file) ++n;
        return n;
    }
};

TEST_F(CompostLineTest, TheMotorWaitsForItsHintThenOneLoopRunsUntilTheArrowAndAPieceComesEveryThreeSeconds) {
    game.stepSeconds(1.1f);
    game.tapNode(scene->motorSwitch());
    EXPECT_EQ(scene->motorSwitch()->getOpacity(), 254);
    EXPECT_EQ(loopsOf("machine_4.mp3"), 0);
    game.stepSeconds(0.15f);
    game.tapNode(scene->motorSwitch());
    game.tapNode(scene->motorSwitch());
    EXPECT_EQ(loopsOf("machine_4.mp3"), 1);
    EXPECT_EQ(game.audio()->playCount("machine_4.mp3"), 1);

    const int pile = piecesOnLine();
    EXPECT_EQ(pile, CompostMakingPlant2::kPieces);
    // Traced from the motor's tap: the first piece is out by 0.25 s, the second by 3.25 s and the
    // third by 6.55 s. At 6.85 s the first has finished its ride of 6.5 s, which leaves two above
    // the pile.
    game.stepSeconds(0.25f);
    EXPECT_EQ(piecesOnLine(), pile + 1);
    game.stepSeconds(3);
    EXPECT_EQ(piecesOnLine(), pile + 2);
    game.stepSeconds(3.3f);  // the first one is about to land in the pot
    EXPECT_EQ(piecesOnLine(), pile + 3);
    game.stepSeconds(0.3f);  // and it has, and is gone
    EXPECT_EQ(piecesOnLine(), pile + 2);
    // A piece rides 6.5 s and a new one comes every 3 s: the line never
    // holds more than three, however long the motor runs.
    int most = 0;
    // Three pieces share the line for about 0.5 s of every 3 s, so looking each half second
    // catches the peak. Sixty looks cover 30 s, or ten new pieces.
    for (int look = 0; look < 60; ++look) {
        game.stepSeconds(0.5f);
        most = std::max(most, piecesOnLine());
    }
    EXPECT_EQ(most, pile + 3);

    // The stove's hint came 8.3 s after the motor; the switch waits armed.
    game.tapNode(scene->stoveSwitch());
    game.stepSeconds(2.05f);
    game.tapNode(scene->pipeHandle());
    game.stepSeconds(3 + 2.05f);
    EXPECT_EQ(loopsOf("machine_4.mp3"), 1);
    game.tapNode(scene->nextArrow());
    EXPECT_EQ(loopsOf("machine_4.mp3"), 0);
    EXPECT_EQ(scene->motorLoopId(), 0u);
}

// A child may leave the finished level open: the scene must not grow.
TEST_F(CompostLineTest, AtTheFinalPanelTheSceneStaysTheSameSizeForTenMinutes) {
    playCompostingLine(game, scene);
    game.stepSeconds(1);
    // The timer that brings new pieces must end with the line, or they would keep coming out of
    // sight during the bagging.
    EXPECT_FALSE(scene->isScheduled("JanretCompos"));
    playBaggingLine(game, scene);
    game.stepSeconds(2.5f + 5);
    ASSERT_EQ(scene->step(), BaggingLine::kLineDone);
    ASSERT_TRUE(UserDefault::getInstance()->getBoolForKey("Level7"));
    // The pieces still riding at the pan have landed and gone: the machine's
    // own pile is all that is left of the line's compost.
    const int afterPan = piecesOnLine();
    EXPECT_EQ(afterPan, CompostMakingPlant2::kPieces);

    const int atPanel = nodes();
    for (int minute = 1; minute <= 10; ++minute) {
        game.stepSeconds(60);
        // Fewer nodes are fine, as something may still finish and go; only growth past the count
        // at the panel fails.
        EXPECT_LE(nodes(), atPanel) << minute;
    }
    EXPECT_EQ(piecesOnLine(), afterPan);
}

}  // namespace

namespace {

// The back key leads to a new map at any moment of either scene, and the
// level's progress goes with the scene.
TEST(CompostPlantBack, TheBackKeyLeadsToAFreshMapAtAnyMoment) {
    // The name labels a failure through SCOPED_TRACE, and reach drives a freshly opened machine
    // scene to the moment to be tested.
    struct Moment {
        const char* name;
        std::function<void(GameDriver&)> reach;
    };
    const Moment moments[] = {
        {"during the facts", [](GameDriver& game) { game.stepSeconds(3); }},
        {"while the mud pours",
         [](GameDriver& game) {
             startMud(game, machineScene(game));
             game.stepSeconds(1);
         }},
        {"during the pan to the bagging line",
         [](GameDriver& game) {
             Director::getInstance()->replaceScene(CompostMakingPlant2::createScene());
             // The step lets the replaced scene start running; lineScene looks at the running
             // scene and would not find the new one before that.
             game.step();
             playCompostingLine(game, lineScene(game));
             // playCompostingLine returns as the pan starts, so this lands in the middle of it.
             game.stepSeconds(0.3f);
         }},
        {"while a bag is weighed",
         [](GameDriver& game) {
             Director::getInstance()->replaceScene(CompostMakingPlant2::createScene());
             game.step();
             CompostMakingPlant2* scene = lineScene(game);
             playCompostingLine(game, scene);
             fillFirstBag(game, scene, 3);
         }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        // Built inside the loop so that each moment gets its own driver and does not carry on from
        // the scene the last one left.
        GameDriver game;
        ASSERT_NE(openDirectly<CompostMakingPlant>(game), nullptr);
        m.reach(game);
        // Makes sure the moment was reached within the level; a scene already left would make the
        // back key check meaningless.
        ASSERT_TRUE(machineScene(game) || lineScene(game));
        level_map::expectBackLeadsToMap(game);
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level7"));
    }
}

}  // namespace

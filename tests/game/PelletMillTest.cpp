/*
 * Plays the pellet mill and its packing line by touch and checks each stage by the scene's state
 * and the recorded sounds. The play runs one way: the pot pours the powder, the mill handle starts
 * the batches, the side handle brings in the arrow, and the arrow pans to the packing layer, where
 * bags are filled, weighed and sealed until the panel opens. The helpers of pellet_play drive
 * whole stages, so that a test can begin at the one it is about. One test compares the table of
 * values given to the shared BaggingLine with the compost plant's table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Classes/Fit.h"
#include "Classes/Setting_panel.h"
#include "Classes/levels/plants/CompostMakingPlant2.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "tests/game/PelletPlantPlay.h"
#include "tests/support/PanelItems.h"

using namespace engine;
using namespace pellet_play;
using testing_support::GameDriver;
using testing_support::mapButton;

namespace {

// Counts the nodes below the running scene whatever their type or layer, so one that is added and
// never removed shows up as growth.
int nodesOf(GameDriver& game) {
    int n = 0;
    game.runningScene()->forEachDescendant([&n](Node*) { ++n; });
    return n;
}

// The batch pellets on the mill layer; the hopper's are on the packing layer.
int millPellets(PelletsMaking3* scene) {
    int n = 0;
    for (Node* child : scene->millLayer()->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(child);
        // rfind with position 0 can match only at the very start, so this tests for a prefix:
        // "Pellets_use3.png" would count, "old_Pellets_use.png" would not.
        if (s && s->getTexture()->getName().rfind("Pellets_use", 0) == 0) ++n;
    }
    return n;
}

// The drag hint runs two actions on the hand, so 2 means that the hint is playing and 0 that the
// hand is at rest.
int handActions(PelletsMaking3* scene) { return static_cast<int>(scene->hand()->getNumberOfRunningActions()); }

// The pour and the mill handle; returns as the first batch starts.
void startMill(GameDriver& game, PelletsMaking3* scene) {
    pourPowder(game, scene);
    // The pour takes about 9.4 s and the handle's hint comes 1 s later. A tap before that hint is
    // ignored, and the loop below would then run until the driver's clock reads 60 without a
    // batch.
    game.stepSeconds(9.4f + 1.05f);
    game.tapNode(scene->millHandle());
    while (scene->batches() == 0 && game.time() < 60) game.step();
}

TEST(PelletMill, PlaysFromTheMillThroughThreeBagsToTheOpenPanel) {
    GameDriver game;  // strict assets: a misspelt picture or sound fails the play
    PelletsMaking3* scene = openMill(game);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(game.audio()->playCount("Step_8_4.mp3"), 1);
    EXPECT_TRUE(scene->hand()->isVisible());
    // Bag 1 slides to its waiting point on the packing layer, still off-screen.
    game.stepSeconds(0.55f);
    EXPECT_EQ(scene->line().bagFront()->getPosition(), scene->line().values().points.start);

    playMill(game, scene);
    ASSERT_EQ(scene->step(), BaggingLine::kHopperDue);
    EXPECT_EQ(scene->powder()->getOpacity(), 0);
    // One dim step for each batch. The sum needs no lower limit here because a straight play makes
    // few batches; the test of fifty batches allows for the limit of 30.
    EXPECT_EQ(scene->topPotFill()->getOpacity(), 255 - PelletsMaking3::kDimStep * scene->batches());
    EXPECT_EQ(game.audio()->playCount("Pellet_Falling.mp3"), 1);
    EXPECT_EQ(game.audio()->playCount("effect_piece_flip.mp3"), scene->batches());
    game.stepSeconds(1.25f);
    // The pan carries both layers one window width to the left: the mill ends at -1024 as the
    // packing layer reaches 0. From then on a point on the packing layer is also a window point.
    EXPECT_EQ(scene->packLayer()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(scene->millLayer()->getPosition(), Vec2(-1024, 0));
    EXPECT_EQ(game.audio()->playCount("Step_8_6.mp3"), 1);  // with the hopper hint
    EXPECT_EQ(scene->hopperHandle()->getOpacity(), 255);

    // The pellets rain from the hopper into bag 1 and stop with the 20th tick.
    const BaggingLine& line = scene->line();
    game.tapNode(scene->hopperHandle());
    game.stepSeconds(2.35f);
    bagToScale(game, line);
    game.tapNode(scene->fillHandle());
    game.stepSeconds(1.5f);
    int falling = 0;
    for (Sprite* pellet : line.nodes().rain) falling += pellet->isVisible() ? 1 : 0;
    EXPECT_GT(falling, 0);
    // That makes 1.5 + 5.25 = 6.75 s since the handle's tap. The weight has reached 20 and the
    // rain has stopped by itself, before the second tap on the handle.
    game.stepSeconds(5.25f);
    EXPECT_EQ(scene->weightLabel()->getString(), "20");
    for (Sprite* pellet : line.nodes().rain) EXPECT_FALSE(pellet->isVisible());
    game.tapNode(scene->fillHandle());
    game.stepSeconds(1.05f);
    bagToSealer(game, line);
    game.stepSeconds(2.05f);
    game.tapNode(scene->sealerLever());
    // Bag 1 was played step by step above to look inside the filling; the helper packs the others.
    // The wait comes first because the lever has only just been pulled for the bag before.
    for (int bag = 2; bag <= BaggingLine::kBags; ++bag) {
        game.stepSeconds(1.7f + 0.85f);
        packBag(game, scene);
    }

    EXPECT_EQ(scene->line().bag(), BaggingLine::kBags);
    // The flag is read on both sides of its moment, at 2.4 s and at 2.55 s, so a level stored too
    // early fails as well as one never stored.
    game.stepSeconds(2.4f);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level8"));  // 2.5 s after the last lever
    game.stepSeconds(0.15f);
    EXPECT_EQ(scene->step(), BaggingLine::kLineDone);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Level8"));
    // The line may store only the flag named in its own table, so a neighbouring level's flag must
    // stay unset.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level7"));
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    // Three bags pass through the same stages, yet each of these prompts may be spoken only once
    // in the whole play.
    for (int prompt = 4; prompt <= 6; ++prompt)
        EXPECT_EQ(game.audio()->playCount("Step_8_" + std::to_string(prompt) + ".mp3"), 1) << prompt;
    EXPECT_EQ(game.audio()->playCount("effect_slurp.mp3"), 0);
    EXPECT_FALSE(line.nodes().hopperFlow->isVisible());
    game.stepSeconds(1.1f);
    EXPECT_GT(mapButton(scene->panel())->getNumberOfRunningActions(), 0u);  // the map button pulses
    game.stepSeconds(2.3f);                                                 // the last bag's ride off
    // The bag arrays are indexed by bag number, so the loop starts at 1 and includes kBags.
    for (int bag = 1; bag <= BaggingLine::kBags; ++bag) {
        EXPECT_FALSE(line.nodes().bagFronts[bag]->isVisible()) << bag;
        EXPECT_FLOAT_EQ(line.nodes().bagBacks[bag]->getPositionX(), 1400) << bag;
        EXPECT_EQ(line.nodes().bagBacks[bag]->getTexture()->getName(), "pallets_Close.png") << bag;
    }
}

// Where the two plants' packing lines differ: exactly the rows the pellet
// plant's line lists, each with its value there; everything else the same.
TEST(PelletPackingValues, DifferFromTheCompostLineExactlyWhereThePelletLineSaysAndHoldItsValues) {
    using V = BaggingLine::Values;
    using F = BaggingLine::Frames;
    using Z = BaggingLine::ZOrders;
    // These helpers compare member by member. A member added to one of the structs must be added
    // here too, or a difference in it would go unnoticed.
    auto sameFrames = [](const F& a, const F& b) {
        return a.pattern == b.pattern && a.first == b.first && a.last == b.last;
    };
    auto sameZ = [](Z a, Z b) { return a.back == b.back && a.front == b.front; };
    auto samePoints = [](const BaggingLine::Points& a, const BaggingLine::Points& b) {
        return a.offStage == b.offStage && a.start == b.start && a.scaleRing == b.scaleRing && a.onScale == b.onScale &&
               a.parked == b.parked && a.sealerRing == b.sealerRing && a.belt == b.belt &&
               a.underPress == b.underPress && a.exitX == b.exitX && a.hintStart == b.hintStart &&
               a.hintScale == b.hintScale;
    };
    // One field, or group of fields, of the table. `same` compares two tables, `differs` says
    // whether the two plants must disagree on it, and `pelletValue` tests the pellet plant's own
    // value. A row thus fails both when equal values drift apart and when different ones come to
    // match.
    struct Row {
        const char* field;
        bool differs;
        std::function<bool(const V&, const V&)> same;
        std::function<bool(const V&)> pelletValue;
    };
    // A field without a row here is not compared at all. Some rows capture the helpers above by
    // reference, so the array must not outlive this function.
    const Row rows[] = {
        // The sealer ring is written across in design units here, in pixels
        // there; at the design size the two are the same point.
        {"points", false, [&](const V& a, const V& b) { return samePoints(a.points, b.points); },
         [](const V& p) { return p.points.sealerRing == Vec2(503.57f * FitX(), 186.28f); }},
        {"flag", true, [](const V& a, const V& b) { return a.flag == b.flag; },
         [](const V& p) { return p.flag == "Level8"; }},
        {"sealed bag", true, [](const V& a, const V& b) { return a.sealedBag == b.sealedBag; },
         [](const V& p) { return p.sealedBag == "pallets_Close.png"; }},
        {"hopper prompt", true, [](const V& a, const V& b) { return a.hopperPrompt == b.hopperPrompt; },
         [](const V& p) { return p.hopperPrompt == 6; }},
        {"flow once", true, [&](const V& a, const V& b) { return sameFrames(a.flowOnce, b.flowOnce); },
         [&](const V& p) {
             // First 1 and last 6 cover pallets_anim_out1.png to pallets_anim_out6.png. The loop
             // in the next row takes 4 to 6, the tail of the same run.
             return sameFrames(p.flowOnce, {"pallets_anim_out%d.png", 1, 6});
         }},
        {"flow loop", true, [&](const V& a, const V& b) { return sameFrames(a.flowLoop, b.flowLoop); },
         [&](const V& p) {
             return sameFrames(p.flowLoop, {"pallets_anim_out%d.png", 4, 6});
         }},
        {"scale sound", true, [](const V& a, const V& b) { return a.scaleSound == b.scaleSound; },
         [](const V& p) { return p.scaleSound.empty(); }},
        {"on the scale", true, [&](const V& a, const V& b) { return sameZ(a.onScale, b.onScale); },
         [&](const V& p) {
             // 4 and 6 leave z order 5 free between the bag's back and front; 4 and 5, the pair
             // for the bag back on the scale, leave no such gap.
             return sameZ(p.onScale, {4, 6});
         }},
        {"belt prompt", true,
         [](const V& a, const V& b) {
             return a.beltPrompt.number == b.beltPrompt.number && a.beltPrompt.delay == b.beltPrompt.delay &&
                    a.beltPrompt.seconds == b.beltPrompt.seconds &&
                    a.beltPrompt.saidByScene == b.beltPrompt.saidByScene;
         },
         [](const V& p) {
             // The f suffix matters in these exact comparisons: 1.85 without it is a double, which
             // a float holding 1.85 does not equal. The 2 is exact in either type.
             return p.beltPrompt.number == 5 && p.beltPrompt.delay == 2 && p.beltPrompt.seconds == 1.85f &&
                    p.beltPrompt.saidByScene;
         }},
        {"release hint delay", true, [](const V& a, const V& b) { return a.releaseHintDelay == b.releaseHintDelay; },
         [](const V& p) { return p.releaseHintDelay == 1.5f; }},
        {"back on the scale", true, [&](const V& a, const V& b) { return sameZ(a.backOnScale, b.backOnScale); },
         [&](const V& p) {
             return sameZ(p.backOnScale, {4, 5});
         }},
        {"dust", true, [&](const V& a, const V& b) { return sameFrames(a.dust, b.dust); },
         [](const V& p) { return p.dust.pattern.empty(); }},
        {"rains", true, [](const V& a, const V& b) { return a.rains == b.rains; }, [](const V& p) { return p.rains; }},
        {"rain", false,
         [](const V& a, const V& b) {
             // Both tables hold the same rain numbers although `rains` is true only for the
             // pellets, so the lines differ in the switch and not in the figures.
             return a.rain.pairSeconds == b.rain.pairSeconds && a.rain.floorY == b.rain.floorY &&
                    a.rain.topY == b.rain.topY && a.rain.click == b.rain.click &&
                    a.rain.clickDelay == b.rain.clickDelay && a.rain.clickSeconds == b.rain.clickSeconds;
         },
         [](const V& p) {
             return p.rain.pairSeconds == 0.5f && p.rain.floorY == 268.16f && p.rain.topY == 405.89f &&
                    p.rain.click == "step5_rotate.mp3" && p.rain.clickDelay == 0.3f && p.rain.clickSeconds == 0.16f;
         }},
        {"tick", true, [](const V& a, const V& b) { return a.tick == b.tick; },
         [](const V& p) { return p.tick.empty(); }},
        {"belt hum delay", true, [](const V& a, const V& b) { return a.beltHumDelay == b.beltHumDelay; },
         [](const V& p) { return p.beltHumDelay == 0.8f; }},
    };
    GameDriver game;  // the fit is read from the running window
    // The tables are built after the driver because their positions depend on the fit. The rows
    // may be declared before it, as their lambdas call FitX() only when run in the loop below.
    const V compost = CompostMakingPlant2::PackingValues();
    const V pellets = PelletsMaking3::PackingValues();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        // For "points" `same` gives true, and !true equals its `differs` of false. For "flag" it
        // gives false, and !false equals true.
        EXPECT_EQ(!row.same(compost, pellets), row.differs);
        EXPECT_TRUE(row.pelletValue(pellets));
    }
    // And the scene runs on that table.
    PelletsMaking3* scene = openMill(game);
    ASSERT_NE(scene, nullptr);
    // The checks so far looked only at what PackingValues() returns. A scene that ran its line on
    // other values would still pass them, so the table in use is compared as well.
    const V& used = scene->line().values();
    for (const Row& row : rows) EXPECT_TRUE(row.same(used, pellets)) << row.field;
}

// A child may leave the finished level open: the scene must not grow.
TEST(PelletMill, AtTheFinalPanelTheSceneStaysTheSameSizeForTenMinutes) {
    GameDriver game;
    PelletsMaking3* scene = openMill(game);
    ASSERT_NE(scene, nullptr);
    playMill(game, scene);
    game.stepSeconds(1);
    // The batch timer must be gone by now, a second after the mill's part is played. The count
    // taken next is the reference for both later comparisons.
    EXPECT_FALSE(scene->isScheduled("GenratsPellats"));
    const int batches = scene->batches();
    playBaggingLine(game, scene);
    // 2.5 s until the level is stored, then 5 s for the panel to open and the last bag to ride
    // off, so that the nodes are counted in a scene at rest.
    game.stepSeconds(2.5f + 5);
    ASSERT_EQ(scene->step(), BaggingLine::kLineDone);
    ASSERT_TRUE(UserDefault::getInstance()->getBoolForKey("Level8"));
    EXPECT_EQ(scene->batches(), batches);  // none since the mill left the screen
    EXPECT_EQ(millPellets(scene), 0);

    const int atPanel = nodesOf(game);
    for (int minute = 1; minute <= 10; ++minute) {
        game.stepSeconds(60);
        // The scene may shrink but not grow. Even a single node gained over the ten simulated
        // minutes fails.
        EXPECT_LE(nodesOf(game), atPanel) << minute;
    }
    EXPECT_EQ(scene->batches(), batches);
}

// For tests that start from an untouched mill. The ASSERT in SetUp keeps a test body from running
// with a null scene.
struct PelletMillTest : ::testing::Test {
    GameDriver game;
    PelletsMaking3* scene = nullptr;
    void SetUp() override {
        scene = openMill(game);
        ASSERT_NE(scene, nullptr);
    }
};

TEST_F(PelletMillTest, APotLetGoShortOfTheMillGoesHomeAtOnceWithItsShadowAndItsHintReturnsAfterItsDelay) {
    Sprite* pot = scene->pot();
    const Vec2 home = pot->getPosition();
    ASSERT_EQ(handActions(scene), 2);            // the drag hint's move and turn
    game.touchBegin(GameDriver::centreOf(pot));  // armed from the start, before any hint
    EXPECT_TRUE(scene->holdsPot());
    EXPECT_TRUE(scene->millRing()->isVisible());
    EXPECT_FALSE(scene->hand()->isVisible());
    game.touchMove({600, 400});
    EXPECT_FALSE(scene->potShadow()->isVisible());
    EXPECT_EQ(pot->getPosition(), Vec2(600, 400));
    game.touchEnd({600, 400});
    EXPECT_FALSE(scene->holdsPot());
    // No time is stepped between the release and this line, so the pot must be put back within the
    // touch handler itself and not by a timed move.
    EXPECT_EQ(pot->getPosition(), home);
    EXPECT_TRUE(scene->potShadow()->isVisible());
    EXPECT_FALSE(scene->millRing()->isVisible());
    // The hint counts its delay from the release: still none after 1.45 s, running again after
    // 1.55 s.
    game.stepSeconds(1.45f);
    EXPECT_EQ(handActions(scene), 0);
    game.stepSeconds(0.1f);
    EXPECT_EQ(handActions(scene), 2);

    // Over the ring it pours at once, and is not taken again.
    pourPowder(game, scene);
    EXPECT_EQ(pot->getOpacity(), 254);
    EXPECT_EQ(pot->getPosition(), DesignPos(288.65f, 720));
    EXPECT_FALSE(scene->millRing()->isVisible());
    // Two looks a tenth of a second apart, at 9.35 s and 9.45 s, pin down the end of the pour that
    // startMill waits for.
    game.stepSeconds(9.35f);
    EXPECT_EQ(scene->step(), PelletsMaking3::kPotToMill);
    EXPECT_EQ(scene->topPotFill()->getOpacity(), 255);
    game.stepSeconds(0.1f);
    EXPECT_EQ(scene->step(), PelletsMaking3::kPowderIn);
    EXPECT_EQ(game.audio()->playCount("object_tap_sparkle.mp3"), 1);
    EXPECT_EQ(pot->getLocalZOrder(), 4);
    // The pot is drawn as two sprites, and its front has to stay one z order above the pot to
    // cover it.
    EXPECT_EQ(scene->potFront()->getLocalZOrder(), 5);
    game.stepSeconds(0.3f);
    EXPECT_EQ(pot->getPosition(), home);
    EXPECT_TRUE(scene->potShadow()->isVisible());
    // The emptied pot stands where the full one stood, so the step reached, and not its place,
    // must make it refuse the touch.
    game.touchBegin(GameDriver::centreOf(pot));
    EXPECT_FALSE(scene->holdsPot());
    game.touchEnd(GameDriver::centreOf(pot));
}

TEST_F(PelletMillTest, EachHandleTurnsOnlyOnceItsHintHasArmedItAndOnlyOnce) {
    // Neither handle is armed yet. The count of 0 turn sounds below covers these two taps and the
    // one that follows the pour.
    game.tapNode(scene->millHandle());
    game.tapNode(scene->sideHandle());
    pourPowder(game, scene);
    game.stepSeconds(9.4f + 0.95f);
    game.tapNode(scene->millHandle());  // the hint is a tenth of a second away
    EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3"), 0);
    game.stepSeconds(0.1f);
    ASSERT_EQ(scene->step(), PelletsMaking3::kHandleArmed);
    EXPECT_EQ(scene->hand()->getPosition(), scene->millHandle()->getPosition() + Vec2(0, -40));

    game.tapNode(scene->sideHandle());  // not yet armed
    game.tapNode(scene->millHandle());
    EXPECT_EQ(scene->millHandle()->getOpacity(), 254);
    EXPECT_FALSE(scene->hand()->isVisible());
    game.stepSeconds(0.5f);
    game.tapNode(scene->millHandle());
    // One turn plays the sound three times, so a count of 3 shows that the second tap, half a
    // second into the turn, was not taken.
    EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3"), 3);
    // No batch at 0.5 + 1.05 = 1.55 s after the handle's tap and one at 1.65 s, so the first is
    // due about 1.6 s after it.
    game.stepSeconds(1.05f);
    EXPECT_EQ(scene->batches(), 0);
    game.stepSeconds(0.1f);
    EXPECT_EQ(scene->batches(), 1);

    // The side handle's hint comes 4 s after the first batch, once.
    game.stepSeconds(3.9f);
    EXPECT_EQ(scene->sideHandle()->getOpacity(), 254);
    game.stepSeconds(0.1f);
    EXPECT_EQ(scene->sideHandle()->getOpacity(), 255);
    EXPECT_EQ(scene->hand()->getPosition(), DesignPos(864.95f, 134.81f));
    EXPECT_FLOAT_EQ(scene->hand()->getRotation(), 90);
    game.tapNode(scene->sideHandle());
    EXPECT_EQ(scene->sideHandle()->getOpacity(), 254);
    EXPECT_FALSE(scene->hand()->isVisible());
    // Long enough for a hint with a delay of 4 s to come twice, so a hidden hand shows that it
    // does not repeat.
    game.stepSeconds(10);
    EXPECT_FALSE(scene->hand()->isVisible());
    EXPECT_EQ(scene->sideHandle()->getOpacity(), 254);
    // Three sounds for each handle's single turn.
    EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3"), 6);
    EXPECT_EQ(scene->dimOverlay()->getOpacity(), 255);
    // The arrow has come in after the side handle's turn and rests at x 850, the place that the
    // window test below checks.
    EXPECT_EQ(scene->nextArrow()->getPositionX(), 850);
}

TEST_F(PelletMillTest, BatchesOfThreeToFourteenComeEveryThreeSecondsFromDistinctPointsAndDimTheTopPot) {
    startMill(game, scene);
    // Gathered over all fifty batches: the different batch sizes, and the x of each start point
    // used. The points share the y of 330, so x alone tells them apart.
    std::set<size_t> sizes;
    std::set<float> usedX;
    double last = game.time();
    int maxOnLayer = 0;
    for (int batch = 1; batch <= 50; ++batch) {
        SCOPED_TRACE(batch);
        ASSERT_EQ(scene->batches(), batch);
        const std::vector<Vec2>& starts = scene->lastBatch();
        EXPECT_GE(starts.size(), 3u);
        EXPECT_LE(starts.size(), 14u);
        sizes.insert(starts.size());
        std::set<float> xs;
        for (const Vec2& p : starts) {
            xs.insert(p.x);
            usedX.insert(p.x);
            EXPECT_EQ(p.y, 330);
        }
        EXPECT_EQ(xs.size(), starts.size());  // no two from one point
        // The fill loses kDimStep with each batch until it reaches 30 and then stays there.
        EXPECT_EQ(scene->topPotFill()->getOpacity(), std::max(255 - PelletsMaking3::kDimStep * batch, 30));
        // Steps until the next batch starts. If the mill stops, the 5 s limit ends the wait and
        // the ASSERT at the top of the next round fails, so the test cannot hang.
        while (scene->batches() == batch && game.time() - last < 5) {
            game.step();
            maxOnLayer = std::max(maxOnLayer, millPellets(scene));
        }
        // The gap after the first batch is not measured; from the second on, batches must start
        // 3.2 s apart, with 0.02 s of slack.
        if (batch > 1) {
            EXPECT_NEAR(game.time() - last, 3.2, 0.02);
        }
        last = game.time();
    }
    // Asks that the size varies without tying the test to one particular sequence.
    EXPECT_GT(sizes.size(), 4u);
    // The point at index 14 must stay unused, while fourteen different ones must have come up, as
    // many as the largest batch needs.
    EXPECT_EQ(usedX.count(scene->startPoints()[14].x), 0u);  // the 15th point
    EXPECT_EQ(usedX.size(), 14u);
    // Landed pellets go, behind the bottom pot's front: at most two batches
    // are on the layer at a time, however long the mill runs.
    EXPECT_LE(maxOnLayer, 28);
    // The loop ends just as batch 51 starts. That one has not landed yet, so the count is 50, one
    // for each batch that has.
    EXPECT_EQ(game.audio()->playCount("effect_piece_flip.mp3"), 50);
}

TEST_F(PelletMillTest, AfterTheArrowsTapTheBatchesFallSilentAndEndOnceTheMillHasLeftTheScreen) {
    startMill(game, scene);
    // The side handle is armed 4 s after the first batch, so an earlier tap would be ignored and
    // the arrow would not come.
    game.stepSeconds(4.05f);
    game.tapNode(scene->sideHandle());
    game.stepSeconds(3.05f);
    Sprite* arrow = scene->nextArrow();
    // Both counts are taken just before the arrow's tap, since the checks below are about what is
    // added after it.
    const int taps = game.audio()->playCount("tap.mp3");
    const int batches = scene->batches();
    game.tapNode(arrow);
    EXPECT_EQ(arrow->getOpacity(), 254);
    EXPECT_TRUE(game.audio()->playingEffects().size() <= 1u);  // only the tap
    game.stepSeconds(0.2f);
    game.tapNode(arrow);  // during its bounce
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    game.stepSeconds(0.45f);
    EXPECT_EQ(scene->step(), PelletsMaking3::kPanned);
    game.stepSeconds(1.2f);
    EXPECT_EQ(scene->millLayer()->getPosition(), Vec2(-1024, 0));
    EXPECT_EQ(arrow->getOpacity(), 255);
    EXPECT_TRUE(scene->line().nodes().slatLeft->isVisible());
    EXPECT_EQ(scene->hopperHandle()->getOpacity(), 255);
    // With batches 3.2 s apart, a mill still running would make about nine more in 30 s, so a
    // limit of one shows that it has ended.
    game.stepSeconds(30);
    EXPECT_LE(scene->batches(), batches + 1);  // one more at most, during the pan
    // Each batch from before the tap lands with its sound; none after.
    EXPECT_EQ(game.audio()->playCount("effect_piece_flip.mp3"), batches);
    EXPECT_EQ(millPellets(scene), 0);
}

TEST_F(PelletMillTest, EveryTargetLiesWellInsideTheWindow) {
    EXPECT_TRUE(wellInside(GameDriver::centreOf(scene->pot())));
    EXPECT_TRUE(wellInside(potOverMill(scene)));
    // centreOf gives a window point, while the box is in the space of the pot's parent. The two
    // can be compared because they line up before the pan.
    EXPECT_TRUE(scene->pot()->getBoundingBox().containsPoint(GameDriver::centreOf(scene->pot())));
    EXPECT_TRUE(wellInside(GameDriver::centreOf(scene->millHandle())));
    EXPECT_TRUE(wellInside(GameDriver::centreOf(scene->sideHandle())));
    EXPECT_TRUE(wellInside({850, 384}));  // where the arrow comes to rest
    // The packing line's, where they are once the pan is over.
    const BaggingLine::Points& p = scene->line().values().points;
    // The boxes are read in the packing layer's own space and not through centreOf, because that
    // layer still lies off-screen. The pan brings it to (0, 0), where these points become window
    // points.
    for (const Sprite* control : {scene->hopperHandle(), scene->fillHandle(), scene->sealerLever()})
        EXPECT_TRUE(wellInside(control->getBoundingBox().center())) << control->getTexture()->getName();
    for (const Vec2 point : {p.start, p.scaleRing, p.onScale, p.sealerRing}) EXPECT_TRUE(wellInside(point));
    // The pot, the mill's two handles and the ring stand apart.
    const Rect pot = scene->pot()->getBoundingBox();
    // Overlapping boxes would let one touch fall on two targets. The ring lies outside the pot's
    // box, so the pot has to be moved before it can pour.
    EXPECT_FALSE(pot.intersectsRect(scene->millHandle()->getBoundingBox()));
    EXPECT_FALSE(pot.intersectsRect(scene->sideHandle()->getBoundingBox()));
    EXPECT_FALSE(pot.containsPoint(scene->millRing()->getPosition()));
}

// The back key leads to a new map at any moment, and nothing is stored.
TEST(PelletMillBack, TheBackKeyLeadsToAFreshMapAtAnyMoment) {
    // A named point in the play, with `reach` taking a freshly opened mill to it.
    struct Moment {
        const char* name;
        std::function<void(GameDriver&, PelletsMaking3*)> reach;
    };
    const Moment moments[] = {
        {"while the powder pours",
         [](GameDriver& game, PelletsMaking3* scene) {
             pourPowder(game, scene);
             game.stepSeconds(3);
         }},
        {"while the pellets drop", [](GameDriver& game, PelletsMaking3* scene) { startMill(game, scene); }},
        {"during the pan",
         [](GameDriver& game, PelletsMaking3* scene) {
             playMill(game, scene);
             // The pan needs up to 1.25 s after playMill returns, as the full play above waits, so
             // 0.3 s falls in the middle of it.
             game.stepSeconds(0.3f);
         }},
        {"while a bag fills",
         [](GameDriver& game, PelletsMaking3* scene) {
             playMill(game, scene);
             fillFirstBag(game, scene, 3);
         }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        // Each moment gets its own driver, because the round before has ended on the map.
        GameDriver game;
        PelletsMaking3* scene = openMill(game);
        ASSERT_NE(scene, nullptr);
        m.reach(game, scene);
        // If the play had already left the mill, a map after the back key would prove nothing
        // about this moment.
        ASSERT_TRUE(inMill(game));
        level_map::expectBackLeadsToMap(game);
        // The helper above ran 30 s more on the map, so this also shows that no late timer of the
        // level has stored it.
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level8"));
    }
}

}  // namespace

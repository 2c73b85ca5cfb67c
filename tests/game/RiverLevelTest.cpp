/*
 * Plays the river level from the map, through the filter scene pushed over it, to the open panel,
 * then tests single chores on a level opened directly. Chores come in a fixed order: waste 1 by
 * hand, the others by net, the right valve, the left valve, the water, the filter. A chore takes
 * touches only after its hint has armed it, so the waits between gestures are part of each test
 * and cannot be shortened freely. The scene stack holds two scenes while the filter covers the
 * river, and one otherwise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/JellyWobble.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "tests/game/RiverLevelPlay.h"

using namespace engine;
using namespace river_play;
using testing_support::GameDriver;

namespace {

// Looks at the effects playing at this moment, which can show that a sound has stopped; a play
// count could not, as it never goes down.
bool sounding(GameDriver& game, const std::string& file) {
    for (unsigned id : game.audio()->playingEffects())
        if (game.audio()->fileOf(id) == file) return true;
    return false;
}

// Plays the filter scene from its push to the arrow's tap.
void buildFilter(GameDriver& game) {
    game.stepSeconds(1.05f);  // the tiled fade
    ReverClean2_lvl3* scene = filter(game);
    // A failed ASSERT returns from this helper only, so the calling test still goes on to its own
    // checks.
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(sceneCount(), 2u);
    // 1.05 + 1.6 = 2.65 s since the push, just past the 2.5 s at which the bucket is armed.
    game.stepSeconds(1.6f);  // the bucket is armed 2.5 s after the push
    // The phase is compared with a counter that rises by one per pour, so the enumerators from
    // kGravel to kSand must stay consecutive and in pouring order.
    for (int pour = ReverClean2_lvl3::kGravel; pour <= ReverClean2_lvl3::kSand; ++pour) {
        SCOPED_TRACE(pour);
        ASSERT_EQ(scene->filterPhase(), pour);
        pourBucket(game, scene);
        // The first part covers the pour and the change of phase, the second the wait until the
        // next hint arms the bucket again.
        game.stepSeconds(2.8f + 1.25f);
    }
    ASSERT_EQ(scene->filterPhase(), ReverClean2_lvl3::kFirstHandle);
    game.tapNode(scene->secondHandle());  // out of turn: nothing
    EXPECT_EQ(scene->secondHandle()->getOpacity(), 254);
    game.tapNode(scene->firstHandle());
    game.stepSeconds(2);
    EXPECT_TRUE(sounding(game, "water_rever.mp3"));
    game.stepSeconds(3 + 0.65f);
    ASSERT_EQ(scene->filterPhase(), ReverClean2_lvl3::kSecondHandle);
    game.tapNode(scene->secondHandle());
    game.stepSeconds(1.2f + 1.05f);
    ASSERT_EQ(scene->filterPhase(), ReverClean2_lvl3::kDone);
    game.tapNode(scene->nextArrow());
    // No time is stepped after the tap, so the water has to fall silent at the tap itself, not
    // when the scene is popped.
    EXPECT_FALSE(sounding(game, "water_rever.mp3"));
    for (int line = 4; line <= 9; ++line)
        EXPECT_EQ(game.audio()->playCount("Step_3_" + std::to_string(line) + ".mp3"), 1) << line;
}

TEST(RiverLevel, PlaysFromTheMapThroughTheFilterSceneToTheOpenPanel) {
    GameDriver game;
    ReverClean_lvl3* level = openFromMap(game);
    ASSERT_NE(level, nullptr);
    skipToFirstWaste(game, level);
    ASSERT_EQ(level->riverPhase(), ReverClean_lvl3::kFirstWaste);
    EXPECT_EQ(game.audio()->playCount("Step_3_1.mp3"), 1);
    // Starts at 2 because waste 1 is binned by hand and has its own checks; the rest must be
    // afloat in their slots before the net comes in.
    for (int n = 2; n <= ReverClean_lvl3::kWastes; ++n) {
        EXPECT_TRUE(level->riverWaste(n)->isVisible()) << n;
        EXPECT_EQ(level->riverWaste(n)->getPosition(), level->riverSlot(n)) << n;
        // Its ride in the truck ended below the bed, at a whole x from -45 to 110.
        const Sprite* riding = game.findSprites("rever_waste" + std::to_string(n) + ".png").front();
        EXPECT_FALSE(riding->isVisible()) << n;
        EXPECT_FLOAT_EQ(riding->getPositionY(), -108.63f) << n;
        EXPECT_EQ(riding->getPositionX(), std::floor(riding->getPositionX())) << n;
        EXPECT_GE(riding->getPositionX(), -45) << n;
        EXPECT_LE(riding->getPositionX(), 110) << n;
    }

    binFirstWaste(game, level);
    EXPECT_EQ(level->riverPhase(), ReverClean_lvl3::kNet);
    game.stepSeconds(1.7f);  // the net slides in
    netAllWastes(game, level);
    ASSERT_EQ(level->netCount(), ReverClean_lvl3::kNetWastes);
    ASSERT_EQ(level->riverPhase(), ReverClean_lvl3::kRightValve);
    // One sound for waste 1, dropped in by hand, and one for each waste the net emptied.
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), 1 + ReverClean_lvl3::kNetWastes);
    game.stepSeconds(1.05f);
    EXPECT_EQ(game.audio()->playCount("Step_3_2.mp3"), 1);

    // The two handles share one picture, so they are told apart by their order in the search: 0 is
    // the left, 1 the right, as turnValve also assumes.
    Sprite* leftValve = game.findSprites("rever_pipe_handle.png")[0];
    Sprite* rightValve = game.findSprites("rever_pipe_handle.png")[1];
    game.tapNode(leftValve);  // out of turn: nothing
    EXPECT_EQ(leftValve->getOpacity(), 254);
    game.tapNode(rightValve);
    game.stepSeconds(1.55f);
    ASSERT_EQ(level->riverPhase(), ReverClean_lvl3::kLeftValve);
    game.tapNode(leftValve);
    game.stepSeconds(1.2f);
    EXPECT_TRUE(sounding(game, "Step_3_3.mp3"));
    // The phase reaches kWater before the water is armed. At 1.2 s after the valve a tap must do
    // nothing; 0.4 s later the same tap opens the filter scene.
    ASSERT_EQ(level->riverPhase(), ReverClean_lvl3::kWater);
    game.tap({512, 260});  // the water waits for its hint
    EXPECT_EQ(sceneCount(), 1u);
    game.stepSeconds(0.4f);

    game.tap({512, 260});
    // The tap pushes the filter scene without advancing the river's phase, which moves on only
    // after that scene has gone.
    EXPECT_EQ(level->riverPhase(), ReverClean_lvl3::kWater);
    buildFilter(game);
    game.stepSeconds(0.65f);  // the arrow's bounce, then the pop
    ASSERT_EQ(river(game), level);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level5"));  // not while it was covered

    game.stepSeconds(0.25f);
    EXPECT_EQ(level->riverPhase(), ReverClean_lvl3::kFinished);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Level5"));
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(game.audio()->playCount("Step_3_10.mp3"), 1);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_FALSE(game.findSprite("rever_fishbasketFront.png")->isVisible());
    for (Sprite* fish : game.findSprites("rever_Fish_1.png")) {
        // The basket's fish are gone; the river's show.
        EXPECT_TRUE(!fish->isVisible() || fish->getOpacity() == 150);
    }
    game.stepSeconds(1.1f);
    EXPECT_GT(mapButton(level->panel())->getNumberOfRunningActions(), 0u);  // the map button pulses
}

}  // namespace

namespace {

struct RiverLevelTest : ::testing::Test {
    GameDriver game;
    ReverClean_lvl3* level = nullptr;
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the level
    // without checking it for null.
    void SetUp() override {
        level = openDirectly(game);
        ASSERT_NE(level, nullptr);
    }
};

TEST_F(RiverLevelTest, BackKeyInTheFilterSceneLeavesOnlyTheMapOnTheStack) {
    playToWater(game, level);
    ASSERT_EQ(level->riverPhase(), ReverClean_lvl3::kWater);
    game.tap({512, 260});
    game.stepSeconds(1.5f);
    ASSERT_NE(filter(game), nullptr);
    ASSERT_EQ(sceneCount(), 2u);

    // Counted just before the key, so taps from the earlier chores don't matter.
    const int taps = game.audio()->playCount("tap.mp3");
    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
    EXPECT_EQ(sceneCount(), 1u);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);  // one back key, one tap
    // When the arrow closes the filter scene, the river finishes within 0.25 s of being back. Two
    // seconds would be ample for that to show here, and neither the flag nor the closing line may
    // appear.
    game.stepSeconds(2);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level5"));
    EXPECT_EQ(game.audio()->playCount("Step_3_10.mp3"), 0);
}

TEST_F(RiverLevelTest, WasteOneShrinkingInTheBinCannotBeDroppedAgain) {
    skipToFirstWaste(game, level);
    binFirstWaste(game, level);
    ASSERT_EQ(level->riverPhase(), ReverClean_lvl3::kNet);

    // Still most of its size, on the marker: the old fault took it again
    // and its second drop skipped the net and the right valve.
    const Vec2 bin = level->dropMarker()->getPosition();
    // The touch has to land on waste 1 while it shrinks; if it missed, the checks below would pass
    // without testing anything.
    ASSERT_TRUE(level->riverWaste(1)->getBoundingBox().containsPoint(bin));
    game.touchBegin(bin);
    EXPECT_EQ(level->dragState(), ReverClean_lvl3::kHoldsNothing);
    game.touchMove(bin + Vec2(2, 2));
    game.touchEnd(bin + Vec2(2, 2));
    EXPECT_EQ(level->riverPhase(), ReverClean_lvl3::kNet);
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), 1);

    // Once the net has slid in it can still be taken, so the stray touch on the bin has not upset
    // the next chore.
    game.stepSeconds(1.7f);
    game.touchBegin(level->netBack()->getPosition() + Vec2(-20, -20));
    EXPECT_EQ(level->dragState(), ReverClean_lvl3::kHoldsEmptyNet);
}

TEST_F(RiverLevelTest, WasteOneWaitsForItsHintAndGoesHomeWhenLetGoShortOfTheBin) {
    game.stepSeconds(0.5f);
    game.tapNode(level->intro()->SkipButton());
    // 4.4 s of the 6.5 s that skipToFirstWaste waits after the skip; the 2.1 s stepped below make
    // up the rest, and waste 1 is then armed.
    game.stepSeconds(0.4f + 3 + 1);  // the dump is under way
    Sprite* first = level->riverWaste(1);
    game.touchBegin(GameDriver::centreOf(first));
    EXPECT_EQ(level->dragState(), ReverClean_lvl3::kHoldsNothing);
    game.touchEnd(GameDriver::centreOf(first));
    game.stepSeconds(2.1f);
    ASSERT_TRUE(level->hand()->isVisible());

    game.touchBegin(GameDriver::centreOf(first));
    ASSERT_EQ(level->dragState(), ReverClean_lvl3::kHoldsFirstWaste);
    EXPECT_FALSE(level->hand()->isVisible());
    // The open bin's picture is on show only while the waste is held: it is found here and gone
    // after the release.
    EXPECT_NE(game.findSprite("rever_dusbinOpen.png"), nullptr);
    game.touchMove({600, 500});
    game.touchEnd({600, 500});
    EXPECT_EQ(first->getPosition(), Vec2(390.2f, 146.89f));
    EXPECT_EQ(game.findSprite("rever_dusbinOpen.png"), nullptr);
    EXPECT_EQ(level->riverPhase(), ReverClean_lvl3::kFirstWaste);
    game.stepSeconds(0.25f);
    EXPECT_TRUE(level->hand()->isVisible());
}

TEST_F(RiverLevelTest, TheNetHintPointsAtAWasteStillAfloatWithTwentyLastAndAtNothingOnceAllAreIn) {
    struct Case {
        const char* name;
        std::vector<int> afloat;
        int hinted;  // 0: no hint
    };
    const Case cases[] = {
        {"waste 20 waits for the others", {5, 20}, 5},
        {"waste 20 alone", {20}, 20},
        {"all in the bin", {}, 0},
    };
    skipToFirstWaste(game, level);
    binFirstWaste(game, level);
    game.stepSeconds(1.7f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 2; n <= ReverClean_lvl3::kWastes; ++n) {
            Sprite* waste = level->riverWaste(n);
            const bool afloat = std::find(c.afloat.begin(), c.afloat.end(), n) != c.afloat.end();
            // Sets the tags directly instead of netting the wastes, so each case can choose which
            // ones count as still afloat.
            waste->setTag(afloat ? 0 : DoneTag::kTag);
            // The check below takes a waste without running actions to be the hinted one, so all
            // of them must be moving before the net is taken, including one that an earlier case
            // left still.
            if (waste->getNumberOfRunningActions() == 0) JellyWobble::start(waste);
        }
        game.touchBegin(level->netBack()->getPosition() + Vec2(-20, -20));
        // The hand may still be waiting to appear, so a running action counts as a hint as well as
        // a visible hand. With nothing afloat, hinted is 0: no hand, and no waste stops.
        EXPECT_EQ(level->hand()->isVisible() || level->hand()->getNumberOfRunningActions() > 0, c.hinted != 0);
        for (int n = 2; n <= ReverClean_lvl3::kWastes; ++n)
            EXPECT_EQ(level->riverWaste(n)->getNumberOfRunningActions() == 0, n == c.hinted) << n;
        game.touchEnd(level->netBack()->getPosition() + Vec2(-20, -20));
        game.step();
    }
}

}  // namespace

namespace {

TEST_F(RiverLevelTest, TheNetCarriesOneWasteAtATimeAndEmptiesItOnlyOnceItHasLanded) {
    skipToFirstWaste(game, level);
    binFirstWaste(game, level);
    game.stepSeconds(1.7f);
    const Vec2 net = level->netBack()->getPosition() + Vec2(-20, -20);
    // The mesh hangs down and left of the finger: by netOver's offset of (183, 53), this point
    // puts it at (-33, 37) from the bin's marker.
    const Vec2 overBin = level->dropMarker()->getPosition() + Vec2(150, 90);

    game.touchBegin(net);
    game.touchMove(netOver(GameDriver::centreOf(level->riverWaste(17))));
    // While the net is full, the drag state is the number of the waste it carries.
    ASSERT_EQ(level->dragState(), 17);
    EXPECT_EQ(game.audio()->playCount("effect_slurp.mp3"), 1);
    game.touchMove(netOver(GameDriver::centreOf(level->riverWaste(10))));
    EXPECT_EQ(level->dragState(), 17);  // full: nothing more goes in
    game.touchMove(overBin);
    EXPECT_EQ(level->netCount(), 0);  // still hopping into the mesh
    game.stepSeconds(0.4f);
    // The catch has landed by now, and this small move gives the net a fresh touch over the bin,
    // where it empties.
    game.touchMove(overBin + Vec2(1, 0));
    EXPECT_EQ(level->netCount(), 1);
    EXPECT_TRUE(DoneTag::Is(level->riverWaste(17)));
    EXPECT_EQ(level->dragState(), ReverClean_lvl3::kHoldsEmptyNet);  // the emptied net is still held
    game.touchEnd(overBin);

    // Let go away from the bin, the catch floats back as it was.
    game.touchBegin(net);
    game.touchMove(netOver(GameDriver::centreOf(level->riverWaste(18))));
    ASSERT_EQ(level->dragState(), 18);
    game.stepSeconds(0.5f);
    game.touchEnd({600, 600});
    Sprite* waste = level->riverWaste(18);
    EXPECT_EQ(waste->getPosition(), level->riverSlot(18));
    EXPECT_FLOAT_EQ(waste->getScaleX(), 1);
    // The search by picture finds this very sprite, so the waste has its floating picture back as
    // well as its place and scale.
    EXPECT_EQ(game.findSprite("rever_waste18_18.png"), waste);
    EXPECT_FALSE(DoneTag::Is(waste));
    EXPECT_EQ(level->dragState(), ReverClean_lvl3::kHoldsNothing);
    EXPECT_EQ(level->netBack()->getPosition(), Vec2(942.77f, 586.58f));
    EXPECT_FALSE(level->netFront()->isVisible());
    EXPECT_EQ(level->netBack()->getNumberOfRunningActions(), 1u);  // pulsing at rest
    // Still 1, from waste 17 alone: a catch let go away from the bin is not counted.
    EXPECT_EQ(level->netCount(), 1);
}

}  // namespace

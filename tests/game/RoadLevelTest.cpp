/*
 * Plays a whole level through simulated touches and checks what a player would see and hear: where
 * nodes stand, which tool is held, which sounds were started or stopped and in what order. A
 * GameDriver supplies touches, time and a recorded audio log, and RoadPlay turns them into chores
 * that run in a fixed order, from the intro through sweeping, binning, spraying, soil and tar to
 * the painted line. The tests play up to the chore they care about, then touch the level directly.
 * Order of sounds is checked by comparing positions in the audio log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Setting_panel.h"
#include "engine/io/UserDefault.h"
#include "tests/game/RoadLevelPlay.h"
#include "tests/support/PanelItems.h"

using namespace engine;
using road_play::RoadPlay;
using testing_support::GameDriver;
using testing_support::mapButton;

namespace {

// Walks the log backwards and returns the position of the newest match; an empty file name matches
// any file. With no match it returns the log's size, which compares as later than every real call,
// so a "less than" check needs a second check that the call took place.
size_t lastCallOf(const RecordingAudioBackend* audio, AudioCall::Op op, const std::string& file = {}) {
    const std::vector<AudioCall>& calls = audio->calls();
    for (size_t i = calls.size(); i-- > 0;)
        if (calls[i].op == op && (file.empty() || calls[i].file == file)) return i;
    return calls.size();
}

// The file name must match exactly here, without the empty wildcard. A miss gives the log's size,
// from which countAfter counts nothing.
size_t firstCallOf(const RecordingAudioBackend* audio, AudioCall::Op op, const std::string& file) {
    const std::vector<AudioCall>& calls = audio->calls();
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].op == op && calls[i].file == file) return i;
    return calls.size();
}

// The call at position from is itself counted. Taking calls().size() before an action and passing
// it here therefore counts just what that action and later ones added; from must not exceed the
// log's size.
size_t countAfter(const RecordingAudioBackend* audio, size_t from, AudioCall::Op op, const std::string& file = {}) {
    const std::vector<AudioCall>& calls = audio->calls();
    return static_cast<size_t>(
        std::count_if(calls.begin() + static_cast<long>(from), calls.end(),
                      [&](const AudioCall& c) { return c.op == op && (file.empty() || c.file == file); }));
}

TEST(RoadLevel, PlaysFromTheMapThroughEveryChoreToTheOpenPanel) {
    GameDriver game;
    RoadPlay play(game);
    Road_viwe* road = play.enterFromMap();
    ASSERT_NE(road, nullptr);

    // The intro keeps the tray asleep.
    play.takeTool("Roadclinig_Broom_Thumb.png");
    // Touching the broom's thumb during the intro must not put the broom in the player's hand.
    EXPECT_EQ(road->tool(), Road_viwe::kNoTool);
    // Lifts the finger that takeTool put down, so the chores after the intro start without a touch
    // still held.
    game.touchEnd(game.centreOf(play.thumb("Roadclinig_Broom_Thumb.png")));

    play.skipIntro();
    play.sweep();
    for (int n = 1; n <= Road_viwe::kWasteCount; ++n) EXPECT_EQ(road->waste(n)->getPosition(), road_play::kHeap) << n;
    EXPECT_EQ(road->counter(), 35);

    play.heapToBin();
    EXPECT_EQ(road->waste(19)->getLocalZOrder(), 1);  // between the bin's halves
    play.waitForSprayPrompt();
    play.spray();
    for (const char* swarm : {"Roadclinig_Lice_1.png", "Roadclinig_Lice_2.png", "Roadclinig_Lice_3.png"})
        EXPECT_EQ(game.findSprite(swarm)->getOpacity(), 0) << swarm;

    play.soil();
    EXPECT_NEAR(game.findSprite("Roadclinig_Fill.png")->getScaleX(), 0.99f, 1e-4);
    EXPECT_NEAR(game.findSprite("Roadclinig_fil.png")->getScaleX(), 0.99f, 1e-4);

    play.tar();
    EXPECT_FALSE(game.findSprite("Roadclinig_Potholes.png")->isVisible());
    EXPECT_FALSE(game.findSprite("Roadclinig_Potholes1.png")->isVisible());

    // The map button at rest is the baseline: a running action on it later shows that the level
    // has opened its panel.
    ASSERT_EQ(mapButton(road->panel())->getNumberOfRunningActions(), 0u);
    play.rollerToStart();
    play.paintLine();
    ASSERT_TRUE(road->lineFinished());
    game.touchEnd(road->roller()->getPosition());
    // Lifting the finger does not start the fanfare at once; it has to come within the 2.5 seconds
    // that follow.
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 0);
    game.stepSeconds(2.5f);

    RecordingAudioBackend* audio = game.audio();
    EXPECT_EQ(audio->playCount("test2.mp3"), 1);
    EXPECT_GT(mapButton(road->panel())->getNumberOfRunningActions(), 0u);
    // Comparing whole lists checks the order of the voice lines and that none is repeated, not
    // just that each was heard.
    EXPECT_EQ(play.voiceLines(), (std::vector<std::string>{"Step_1_1.mp3", "Step_1_2.mp3", "Step_1_3.mp3",
                                                           "Step_1_4.mp3", "Step_1_5.mp3"}));
    // 20 pieces onto the heap and the heap into the bin, six loads, two pours.
    EXPECT_EQ(audio->playCount("putdust.mp3"), 29);
    EXPECT_EQ(audio->playCount("sc3_spray1.mp3"), 4 + 8 + 8);
    EXPECT_EQ(audio->playCount("add_water.mp3"), 2);
    EXPECT_GE(audio->playCount("effect_piece_flip.mp3"), 1);
    // The painting loop ends with the line, before the fanfare.
    EXPECT_LT(lastCallOf(audio, AudioCall::Op::PlayEffect, "effect_piece_flip.mp3"),
              lastCallOf(audio, AudioCall::Op::StopAllEffects));
    // This also proves that a stop was logged. Without one, lastCallOf would return the log's
    // size, the comparison above would pass, and this one would fail.
    EXPECT_LT(lastCallOf(audio, AudioCall::Op::StopAllEffects),
              lastCallOf(audio, AudioCall::Op::PlayEffect, "test2.mp3"));
    // Finishing the level leaves the flags Level1 to Level13 unset, and the level itself stays on
    // screen.
    for (int k = 1; k <= 13; ++k)
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level" + std::to_string(k))) << k;
    EXPECT_EQ(play.level(), road);
}

// Starts each test in the level without going through the map. The driver must be declared before
// play, which is built from it. A null road fails in SetUp, so no test body runs with it.
struct RoadLevelTest : ::testing::Test {
    GameDriver game;
    RoadPlay play{game};
    Road_viwe* road = nullptr;
    void SetUp() override {
        road = play.enter();
        ASSERT_NE(road, nullptr);
    }
};

TEST_F(RoadLevelTest, TheRollerTakesNoTouchOnceTheLineIsPaintedAndTheLevelEndsOnce) {
    play.playToLine();
    ASSERT_TRUE(road->lineFinished());
    // Marks the log's end at the moment the line is done, so that the sounds of the painting
    // itself are left out of the counts below.
    const size_t finished = game.audio()->calls().size();

    // Catch the roller as the cart drives off and let go only once the
    // fanfare has started; then stroke along the line once more.
    game.touchBegin(game.centreOf(road->roller()));
    // Slightly longer than the 2.5 seconds in which the full playthrough hears the fanfare, so the
    // release falls after its start.
    game.stepSeconds(2.6f);
    game.touchEnd(road->linePoint(50));
    game.touchBegin(road->linePoint(40));
    for (int k = 41; k < Road_viwe::kLinePointCount; ++k) game.touchMove(road->linePoint(k));
    game.touchEnd(road->linePoint(50));
    game.stepSeconds(3);

    EXPECT_EQ(road->tool(), Road_viwe::kNoTool);
    RecordingAudioBackend* audio = game.audio();
    EXPECT_EQ(audio->playCount("test2.mp3"), 1);
    EXPECT_EQ(countAfter(audio, finished, AudioCall::Op::PlayEffect, "effect_piece_flip.mp3"), 0u);
    EXPECT_EQ(countAfter(audio, finished, AudioCall::Op::PlayEffect, "tap.mp3"), 0u);
    // A late release must not silence all effects, because that would cut the fanfare off.
    EXPECT_EQ(
        countAfter(audio, firstCallOf(audio, AudioCall::Op::PlayEffect, "test2.mp3"), AudioCall::Op::StopAllEffects),
        0u);
}

TEST_F(RoadLevelTest, APieceLetGoOffThePathStaysWhereItIsUnlessNearTheBottomEdgeOrOutOfSight) {
    struct Case {
        const char* name;
        Vec2 letGoAt;
        bool backToItsSpot;
    };
    // The first two cases pin the limit: a piece at y 99.5 returns, while one at exactly 100
    // stays.
    const Case cases[] = {
        {"just below 100 goes back to its spot", {560, 99.5f}, true},
        {"at 100 stays", {560, 100}, false},
        {"well up the street stays", {700, 300}, false},
        {"just inside the left edge stays", {2, 360}, false},
        // the finger at x 10 still, the piece pushed out past the left edge
        {"out of the window goes back to its spot", {-130, 360}, true},
    };
    play.skipIntro();
    const int n = 13;
    // Read once before any case moves the piece. The last case starts with the piece lying at {2,
    // 360}, so it shows that a piece returns to its first spot and not to where it was last
    // dropped.
    const Vec2 spot = road->waste(n)->getPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play.takeTool("Roadclinig_Broom_Thumb.png");
        play.pushPiece(n, c.letGoAt);
        // The finger is not where the piece is: the broom's tip stands off from it. For the piece
        // at x -130 the finger is at x 10, so the tip lies 140 to the left.
        game.touchEnd(c.letGoAt - road_play::kBroomTip);
        game.stepSeconds(0.3f);  // the broom home and its thumb armed again
        EXPECT_EQ(road->waste(n)->getPosition(), c.backToItsSpot ? spot : c.letGoAt);
        // No case reaches the heap, so the counter must not move, whether the piece stayed or went
        // back.
        EXPECT_EQ(road->counter(), 0);
        EXPECT_EQ(road->tool(), Road_viwe::kNoTool);
    }

    // And it can still be swept onto the heap.
    play.takeTool("Roadclinig_Broom_Thumb.png");
    play.pushPiece(n, road_play::kHeap);
    EXPECT_EQ(road->counter(), 1);
    EXPECT_EQ(road->waste(n)->getTag(), 2);
}

TEST_F(RoadLevelTest, TheHeapLetGoShortOfTheBinGoesBackToTheHeapAndCanBeTakenAgain) {
    play.skipIntro();
    play.sweep();
    game.touchBegin(road_play::kHeap);
    game.touchMove({600, 300});
    game.touchEnd({600, 300});
    for (int n = 1; n <= Road_viwe::kWasteCount; ++n) EXPECT_EQ(road->waste(n)->getPosition(), road_play::kHeap) << n;
    // The hint may be between two showings at this instant, so a hand that is hidden but has an
    // action running counts as well.
    EXPECT_TRUE(road->hand()->isVisible() || road->hand()->getNumberOfRunningActions() > 0);
    // The second voice line belongs to the heap reaching the bin, so a failed try must not trigger
    // it.
    EXPECT_EQ(game.audio()->playCount("Step_1_2.mp3"), 0);

    play.heapToBin();
    game.stepSeconds(1.2f);
    EXPECT_EQ(game.audio()->playCount("Step_1_2.mp3"), 1);
    EXPECT_EQ(play.thumb("Roadclinig_Spray_Thumb.png")->getOpacity(), 255);
}

TEST_F(RoadLevelTest, TheSprayPuffsOnceWhileItsAnimationRuns) {
    play.skipIntro();
    play.sweep();
    play.heapToBin();
    play.waitForSprayPrompt();
    play.takeTool("Roadclinig_Spray_Thumb.png");
    Sprite* swarm = game.findSprite("Roadclinig_Lice_3.png");
    // Places the finger so that the can's tip, not the finger, lands on the swarm. The second move
    // follows with no time between, while the first puff is still running.
    game.touchMove(swarm->getPosition() - road_play::kSprayTip);
    game.touchMove(swarm->getPosition() - road_play::kSprayTip);
    // One puff takes 50 off the opacity: 255 becomes 205 although two moves arrived. After the
    // wait a further move brings it to 155.
    EXPECT_EQ(swarm->getOpacity(), 205);
    EXPECT_EQ(game.audio()->playCount("sc3_spray1.mp3"), 1);

    game.stepSeconds(0.55f);
    game.touchMove(swarm->getPosition() - road_play::kSprayTip);
    EXPECT_EQ(swarm->getOpacity(), 155);
    EXPECT_EQ(game.audio()->playCount("sc3_spray1.mp3"), 2);
}

TEST_F(RoadLevelTest, TheSweepHintShowsNothingWhenEveryPieceIsOnTheHeap) {
    play.skipIntro();
    // Tag 2 is what a piece carries once it is swept onto the heap, so setting it by hand gives
    // SetHand nothing left to point at.
    for (int n = 1; n <= Road_viwe::kWasteCount; ++n) road->waste(n)->setTag(2);
    road->SetHand();
    game.step();
    EXPECT_FALSE(road->hand()->isVisible());
    EXPECT_EQ(road->hand()->getNumberOfRunningActions(), 0u);
}

TEST(RoadLevelLine, TheRollerPaintsOnlyPointsAheadOfItAndWithinReachOfTheFinger) {
    struct Case {
        const char* name;
        std::vector<int> movesTo;  // line points, each with the finger's offset
        Vec2 offset;
        int rollerAt;  // the line point the roller ends on
        bool finished;
    };
    const Case cases[] = {
        {"a finger 60 points off the line paints nothing", {3}, {60, 0}, 0, false},
        {"a finger a few points ahead paints up to it", {4}, {}, 4, false},
        {"back down the line paints nothing", {10, 5}, {}, 10, false},
        {"a jump to the far end skips points but finishes the line", {50}, {}, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, since a painted line or an advanced roller would change the
        // next one.
        GameDriver game;
        RoadPlay play(game);
        Road_viwe* road = play.enter();
        play.playToPaint();
        play.rollerToStart();
        for (int i : c.movesTo) game.touchMove(road->linePoint(i) + c.offset);
        // The roller stands exactly on a line point, not under the finger. In the third case the
        // move to point 5 is behind it, so it remains on point 10.
        EXPECT_EQ(road->roller()->getPosition(), road->linePoint(c.rollerAt));
        EXPECT_EQ(road->lineFinished(), c.finished);
    }
}

TEST_F(RoadLevelTest, LettingGoMidLineSilencesEverythingAndTheNextStrokeGoesOnWhereverItStarts) {
    play.playToPaint();
    play.rollerToStart();
    for (int k = 1; k <= 20; ++k) game.touchMove(road->linePoint(k));
    // Twenty moves start the painting sound once: it is a loop for the stroke, not a sound for
    // each point.
    ASSERT_EQ(game.audio()->playCount("effect_piece_flip.mp3"), 1);
    const size_t lifted = game.audio()->calls().size();
    game.touchEnd(road->linePoint(20));
    EXPECT_EQ(countAfter(game.audio(), lifted, AudioCall::Op::StopAllEffects), 1u);
    // The roller stays in hand after the lift, which is why the next touch may begin at {100,
    // 100}, far from it, and still paint on from point 21.
    EXPECT_EQ(road->tool(), Road_viwe::kRoller);

    game.touchBegin({100, 100});
    for (int k = 21; k <= 30; ++k) game.touchMove(road->linePoint(k));
    EXPECT_EQ(game.audio()->playCount("effect_piece_flip.mp3"), 2);
    EXPECT_EQ(road->roller()->getPosition(), road->linePoint(30));
    game.touchEnd(road->linePoint(30));
}

TEST_F(RoadLevelTest, TheBackKeyDuringTheCartsExitLeadsToTheMapAndTheLevelNeverEnds) {
    play.playToLine();
    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
    // Waits past the time at which the fanfare would have come, to show that the ending does not
    // outlive the scene.
    game.stepSeconds(3);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/SortingGarbage_lvl5.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/game/LevelMapTest.h"
#include "tests/game/SortingPlay.h"
#include "tests/support/PanelItems.h"

using namespace engine;
using level_map::runningLayer;
using testing_support::GameDriver;
using testing_support::mapButton;
using Bin = SortingGarbage_lvl5::BinId;
using sorting_play::binFor;
using sorting_play::SortingPlay;

namespace {

constexpr int kItems = SortingGarbage_lvl5::kItemCount;

bool sounding(GameDriver& game, const std::string& file) {
    const std::vector<unsigned> ids = game.audio()->playingEffects();
    return std::any_of(ids.begin(), ids.end(), [&](unsigned id) { return game.audio()->fileOf(id) == file; });
}

// Plays heard since the calls were last cleared (the map has its own sparkle).
int playsSince(GameDriver& game, const std::string& file) {
    const std::vector<AudioCall> plays = game.audio()->callsOf(AudioCall::Op::PlayEffect);
    return static_cast<int>(
        std::count_if(plays.begin(), plays.end(), [&](const AudioCall& c) { return c.file == file; }));
}

SortingPlay openFromTheMap(GameDriver& game) {
    using namespace level_map;
    game.stepSeconds(0.2f);
    openMapAt(game, {0, 0});
    const std::optional<Vec2> site = freePoint(game, 5, game.findSprite(kLevels[5].site));
    EXPECT_TRUE(site);
    if (!site) return SortingPlay(game);  // no level running: the caller's check fails
    openMapAt(game, scrollShowing(*site));
    game.tap(onScreen(game, *site));
    game.stepSeconds(1.05f);
    EXPECT_EQ(openedLevel(game), 5);
    return SortingPlay(game);
}

TEST(SortingGarbage, EveryPieceSortedOffTheMovingBeltsFinishesTheLevelWithItsFlag) {
    GameDriver game;
    SortingPlay play = openFromTheMap(game);
    ASSERT_NE(play.level, nullptr);
    game.audio()->clearCalls();
    play.skipIntro();
    const double started = game.time();
    play.waitForTheLoad();

    // The prompt comes 2.9 s into the level, while the machine hums.
    const std::vector<AudioCall> plays = game.audio()->callsOf(AudioCall::Op::PlayEffect);
    auto voice = std::find_if(plays.begin(), plays.end(), [](const AudioCall& c) { return c.file == "Step_5_1.mp3"; });
    ASSERT_NE(voice, plays.end());
    EXPECT_NEAR(voice->time - started, 2.9, 0.05);
    EXPECT_TRUE(sounding(game, "machine_4.mp3"));

    int inBin[3] = {0, 0, 0};
    for (int n = 1; n <= kItems; ++n) {
        SCOPED_TRACE(n);
        const Bin bin = binFor(play.level->sortTag(n));
        const int taps = game.audio()->playCount("tap.mp3");
        play.sort(n);
        ++inBin[bin];
        EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
        const int target = play.level->binTarget(bin);
        // The count rises one piece at a time and a full bin shows 50; the
        // last piece clears the plastic count, which keeps the finish single.
        int expected = inBin[bin] < target ? inBin[bin] : SortingGarbage_lvl5::kFullCount;
        if (n == kItems && bin == Bin::Plastic) expected = 0;
        EXPECT_EQ(play.level->binCount(bin), expected);
        EXPECT_EQ(play.level->binBack(bin)->getTag() == SortingGarbage_lvl5::kFullTag, inBin[bin] == target);
        EXPECT_EQ(play.level->heldItem(), 0);
    }
    EXPECT_EQ(inBin[Bin::Organic], 10);
    EXPECT_EQ(inBin[Bin::Plastic], 7);
    EXPECT_EQ(inBin[Bin::Green], 13);
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), kItems);
    EXPECT_EQ(playsSince(game, "object_tap_sparkle.mp3"), 3);  // one burst per full bin
    EXPECT_EQ(game.audio()->playCount("Step_5_1.mp3"), 1);

    // The finish waits 0.8 s after the last piece, which has dropped into
    // its bin by then, between the bin's back and front.
    game.stepSeconds(0.7f);
    Sprite* last = play.level->dragItem(kItems);
    EXPECT_LT(last->getPosition().distance({496.11f, 115.22f}), 0.01f);
    EXPECT_EQ(last->getScaleX(), 0);
    EXPECT_EQ(last->getLocalZOrder(), 1);
    std::vector<Vec2> bursts;
    for (Node* child : play.level->getChildren())
        if (auto* burst = dynamic_cast<ParticleSystem*>(child)) bursts.push_back(burst->getPosition());
    EXPECT_EQ(bursts, (std::vector<Vec2>{{181.58f, 242.14f}, {820, 242.14f}, {481, 242.14f}}));
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 0);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level6"));
    game.stepSeconds(0.15f);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Level6"));
    EXPECT_FALSE(sounding(game, "machine_4.mp3"));
    EXPECT_EQ(play.level->belt(1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(play.level->belt(30)->getNumberOfRunningActions(), 0u);
    for (Sprite* wheel : play.level->wheelSprites()) EXPECT_EQ(wheel->getNumberOfRunningActions(), 0u);
    MenuItemImage* map = mapButton(play.level->panel());
    ASSERT_NE(map, nullptr);
    EXPECT_GT(map->getNumberOfRunningActions(), 0u);  // the panel is open, its map button pulsing

    game.stepSeconds(30);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_FALSE(sounding(game, "machine_4.mp3"));
}

TEST(SortingGarbage, APieceOverTheWrongBinStaysHeldAndReleasedRidesItsBeltAgain) {
    GameDriver game;
    SortingPlay play = SortingPlay::entered(game);
    play.skipIntro();
    play.waitForTheLoad();

    const int n = 2;  // plastic
    ASSERT_EQ(play.level->sortTag(n), SortingGarbage_lvl5::kPlastic);
    ASSERT_TRUE(play.pick(n));
    Sprite* held = play.level->dragItem(n);
    Sprite* onBelt = play.level->beltItem(n);
    EXPECT_TRUE(held->isVisible());
    EXPECT_FALSE(onBelt->isVisible());

    for (Bin wrong : {Bin::Organic, Bin::Green}) {
        const Vec2 over = play.binCentre(wrong);
        play.moveOver(over, held->getPosition());
        EXPECT_EQ(play.level->heldItem(), n);
        EXPECT_LT(held->getPosition().distance(over), 0.01f);
    }
    const Vec2 pickedAt = play.screenPoint(n);
    game.stepSeconds(0.5f);
    game.touchEnd(held->getPosition());

    EXPECT_EQ(play.level->heldItem(), 0);
    EXPECT_FALSE(held->isVisible());
    EXPECT_TRUE(onBelt->isVisible());
    EXPECT_EQ(onBelt->getPosition(), play.level->beltItem(n + 15)->getPosition());  // still on its own slot
    EXPECT_NE(play.screenPoint(n), pickedAt);                                       // where the belt is now
    for (Bin bin : {Bin::Organic, Bin::Plastic, Bin::Green}) EXPECT_EQ(play.level->binCount(bin), 0);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), 1);  // the skip only

    // It can be caught again and goes into its own bin.
    play.sort(n);
    EXPECT_EQ(play.level->binCount(Bin::Plastic), 1);
}

// A belt copy at scale 0 has an empty box: a touch right on it, before its
// piece has landed or after it went into its bin, picks nothing, so no piece
// is ever counted twice.
TEST(SortingGarbage, APieceStillInTheTruckOrAlreadyBinnedCannotBePicked) {
    GameDriver game;
    SortingPlay play = SortingPlay::entered(game);
    play.skipIntro();
    game.stepSeconds(1.0f);  // the pieces are sliding off the heap; none has landed

    struct Case {
        const char* name;
        int piece;
        bool binFirst;
    };
    const Case cases[] = {
        {"still on its way from the truck", 21, false},
        {"already in its bin", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.binFirst) {
            play.waitForTheLoad();
            play.sort(c.piece);
        }
        Sprite* onBelt = play.level->beltItem(c.piece);
        ASSERT_EQ(onBelt->getScaleX(), 0);
        const Vec2 rightOnIt = play.level->belt(c.piece)->convertToWorldSpace(onBelt->getPosition());
        const int picks = game.audio()->playCount("putdust.mp3");
        game.touchBegin(rightOnIt);
        EXPECT_EQ(play.level->heldItem(), 0);
        EXPECT_EQ(game.audio()->playCount("putdust.mp3"), picks);
        game.touchEnd(rightOnIt);
    }
    EXPECT_EQ(play.level->binCount(binFor(play.level->sortTag(1))), 1);
}

TEST(SortingGarbage, OverlappingPiecesGiveTheLowerNumber) {
    GameDriver game;
    SortingPlay play = SortingPlay::entered(game);
    play.skipIntro();
    play.waitForTheLoad();
    ASSERT_TRUE(play.waitFor(11) && play.waitFor(12));

    // A point inside both piece 11's and piece 12's boxes on their belt.
    const Rect a = play.level->beltItem(11)->getBoundingBox();
    const Rect b = play.level->beltItem(12)->getBoundingBox();
    const Vec2 inBoth((std::max(a.getMinX(), b.getMinX()) + std::min(a.getMaxX(), b.getMaxX())) / 2,
                      (std::max(a.getMinY(), b.getMinY()) + std::min(a.getMaxY(), b.getMaxY())) / 2);
    ASSERT_TRUE(a.containsPoint(inBoth) && b.containsPoint(inBoth));
    game.touchBegin(play.level->belt(11)->convertToWorldSpace(inBoth));
    EXPECT_EQ(play.level->heldItem(), 11);
    game.touchEnd(play.screenPoint(11));

    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), 1);
}

TEST(SortingGarbage, TheHintTourRunsOnceAndAPickDuringItEndsItForGood) {
    struct Case {
        const char* name;
        bool pickDuringTour;
    };
    for (const Case c : {Case{"left alone", false}, Case{"a piece picked", true}}) {
        SCOPED_TRACE(c.name);
        GameDriver game;
        SortingPlay play = SortingPlay::entered(game);
        play.skipIntro();
        Sprite* hand = play.level->hintHand();
        game.stepSeconds(2.8f);
        EXPECT_FALSE(hand->isVisible());
        game.stepSeconds(0.2f);  // 3.0 s in: over the organic bin's way
        EXPECT_TRUE(hand->isVisible());
        if (c.pickDuringTour) {
            ASSERT_TRUE(play.pick(1));
            EXPECT_FALSE(hand->isVisible());
            EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
            game.touchEnd(play.screenPoint(1));
        }
        bool shownAfterTour = false;
        game.stepSeconds(2.8f);
        for (int frame = 0; frame < 60 * 30; ++frame) {
            game.step();
            shownAfterTour = shownAfterTour || hand->isVisible();
        }
        EXPECT_FALSE(shownAfterTour);
        EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    }
}

TEST(SortingGarbage, TheBeltsRunOneLegApartFastThenSlowWhileTheMachineRestartsEvery10s) {
    GameDriver game;
    SortingPlay play = SortingPlay::entered(game);
    play.skipIntro();
    game.audio()->clearCalls();
    Sprite* lead = play.level->belt(30);
    Sprite* trail = play.level->belt(1);

    // Halfway through a leg, seconds after the level's start.
    struct Case {
        float at;
        float leadX, trailX;
    };
    const Case cases[] = {
        {1.1f + 1.75f, 955, -20},           // first fast leg
        {1.1f + 3.5f + 1.75f, -20, 955},    // second fast leg
        {8.1f + 6.76f, 955, -20},           // first slow leg
        {8.1f + 13.52f + 6.76f, -20, 955},  // second slow leg
        {8.1f + 27.04f + 6.76f, 955, -20},  // the next slow cycle
    };
    float now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        game.stepSeconds(c.at - now);
        now = c.at;
        EXPECT_NEAR(lead->getPositionX(), c.leadX, 5);
        EXPECT_NEAR(trail->getPositionX(), c.trailX, 5);
        EXPECT_FLOAT_EQ(lead->getPositionY(), 414.4f);
        EXPECT_TRUE(lead->isVisible() && trail->isVisible());
    }

    // From 1.1 s every 10 s, each pass cut at its end, so one hum at a time.
    EXPECT_EQ(playsSince(game, "machine_4.mp3"), 5);
    const std::vector<AudioCall> stops = game.audio()->callsOf(AudioCall::Op::StopEffect);
    const long cuts = std::count_if(stops.begin(), stops.end(),
                                    [&](const AudioCall& c) { return game.audio()->fileOf(c.id) == "machine_4.mp3"; });
    EXPECT_EQ(cuts, 4);
    int sounding = 0;
    for (unsigned id : game.audio()->playingEffects()) sounding += game.audio()->fileOf(id) == "machine_4.mp3";
    EXPECT_EQ(sounding, 1);
}

TEST(SortingGarbage, WithoutASkipTheTruckTipsOnceWhenTheFactEnds) {
    GameDriver game;
    SortingPlay play = SortingPlay::entered(game);
    Sprite* heap = play.level->heapItem(1);
    const Vec2 inTruck = heap->getPosition();
    game.stepSeconds(12.4f + 1.05f);
    EXPECT_NE(heap->getPosition(), inTruck);  // on its way off the heap
    game.stepSeconds(20);
    EXPECT_EQ(game.audio()->playCount("Step_5_1.mp3"), 1);
    EXPECT_EQ(heap->getScaleX(), 0);
    EXPECT_FALSE(play.level->truckFrontSprite()->isVisible());
}

}  // namespace

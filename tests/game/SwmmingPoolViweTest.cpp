#include <gtest/gtest.h>

#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "tests/game/SwimmingPoolPlay.h"

using namespace engine;
using testing_support::GameDriver;
using Pool = SwmmingPoolViwe;

namespace {

// The star trails: particle systems the level adds over everything, at z 500.
int trailsIn(Pool* pool) { return GameDriver::particlesAt(pool, 500); }

TEST(SwimmingPoolLevel, PlaysFromTheMapThroughEveryChoreAndFiveDecorationsToTheOpenPanel) {
    GameDriver game;
    SwimmingPoolPlay play = SwimmingPoolPlay::enterFromMap(game);
    ASSERT_NE(play.level, nullptr);
    EXPECT_EQ(level_map::openedLevel(game), 11);
    Pool* pool = play.level;

    play.skipIntro();
    play.binAll();
    EXPECT_EQ(pool->binnedCount(), Pool::kBinnedCount);
    EXPECT_TRUE(game.logged("DustCounter 7"));
    for (int n = Pool::kFloatingCount + 1; n <= Pool::kLitterCount; ++n) EXPECT_FALSE(play.item(n)->isVisible()) << n;
    EXPECT_EQ(pool->binBack()->getPosition(), Vec2(-496.5f, 121.5f));
    EXPECT_EQ(pool->tool(Pool::kNet)->getPosition(), Vec2(132, 124));

    play.fishAll();
    EXPECT_EQ(pool->nettedCount(), Pool::kFloatingCount);
    for (int n = 1; n <= Pool::kFloatingCount; ++n) EXPECT_TRUE(pool->caughtItem(n)->isVisible()) << n;
    EXPECT_EQ(pool->tool(Pool::kNet)->getPosition(), Vec2(-368, 124));
    EXPECT_EQ(pool->drainTap()->getScaleX(), 1);
    EXPECT_TRUE(pool->hintHand()->isVisible());

    play.drain();
    EXPECT_EQ(pool->dirtyWater()->getScaleY(), 0);
    EXPECT_EQ(pool->tool(Pool::kMop)->getPosition(), Vec2(140.5f, 163));

    play.mop();
    EXPECT_EQ(pool->dirt()->getOpacity(), 0);
    play.hammer();
    EXPECT_EQ(pool->crackCount(), Pool::kTileCount);
    EXPECT_TRUE(game.logged("hamer count 3"));
    play.chisel();
    for (int k = 1; k <= Pool::kTileCount; ++k) {
        EXPECT_EQ(pool->oldTile(k)->getOpacity(), 0) << k;
        EXPECT_EQ(pool->crack(k)->getOpacity(), 0) << k;
    }
    play.glue();
    EXPECT_EQ(pool->glue()->getOpacity(), 255);
    play.layTiles();
    EXPECT_EQ(pool->placedTiles(), Pool::kTileCount);
    EXPECT_EQ(pool->glue()->getScaleX(), 0);
    EXPECT_EQ(pool->bareFloor()->getScaleX(), 0);
    for (int mode : {Pool::kNet, Pool::kMop, Pool::kHammer, Pool::kChisel, Pool::kGumTool}) {
        EXPECT_EQ(pool->tools().stage(mode), ToolSlideIn::Stage::Gone) << mode;
        EXPECT_LT(pool->tool(mode)->getBoundingBox().getMaxX(), 0) << mode;
    }
    for (const char* loop : {"tool1.mp3", "Hammer.mp3", "Chisel_sound.mp3", "Glue_Gun_Sound.mp3"})
        EXPECT_FALSE(game.audio()->isLooping(loop)) << loop;

    play.refill();
    EXPECT_EQ(pool->cleanWater()->getScaleY(), 1);
    EXPECT_EQ(pool->decorationList()->getPosition(), Vec2(100, 394));
    EXPECT_EQ(pool->sidePanel()->getPosition(), Vec2(67, 391.5f));
    EXPECT_EQ(pool->decorationList()->getScrollOffset(), 0);
    EXPECT_EQ(pool->demoHand()->getPosition(), Vec2(50, 480));
    EXPECT_LT(pool->tool(Pool::kPipe)->getBoundingBox().getMaxY(), 0);
    EXPECT_EQ(pool->drainTap()->getOpacity(), 100);

    // Items 1 to 3 show at the top; a drag up brings 4 and 5 in.
    for (int n = 1; n <= 3; ++n) {
        game.tap(SwimmingPoolPlay::thumbAt(n, 0));
        game.stepSeconds(0.6f);
        EXPECT_TRUE(pool->decoration(n)->isVisible()) << n;
    }
    EXPECT_FALSE(pool->demoHand()->isVisible());
    game.drag({65, 300}, {65, 500}, 10);
    EXPECT_FLOAT_EQ(pool->decorationList()->getScrollOffset(), 200);
    game.tap(SwimmingPoolPlay::thumbAt(4, 200));
    game.stepSeconds(0.6f);
    EXPECT_EQ(pool->decorationCount(), 4);
    EXPECT_FALSE(play.panelOpen());
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 0);

    game.tap(SwimmingPoolPlay::thumbAt(5, 200));
    game.stepSeconds(0.6f);
    EXPECT_TRUE(pool->decoration(5)->isVisible());
    EXPECT_EQ(pool->decorationCount(), 5);
    EXPECT_TRUE(play.panelOpen());
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("Level12"));

    // Decorating goes on after the end, which does not come again.
    game.tap(SwimmingPoolPlay::thumbAt(4, 200));
    game.stepSeconds(0.6f);
    EXPECT_EQ(pool->decorationCount(), 6);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    EXPECT_EQ(trailsIn(pool), 6);

    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
}

// The drop form of the pool: over to the bin's mouth, two hops and gone,
// the bin still; the ring over the bin goes for good with the first drop.
TEST(SwimmingPoolLevel, WasteHopsIntoTheStillBinAndTheBinRingGoesWithTheFirstDrop) {
    GameDriver game;
    SwimmingPoolPlay play = SwimmingPoolPlay::enter(game);
    Sprite* hand = play.level->demoHand();
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), SwimmingPoolPlay::kBin);

    // During the intro: picked at half size, let go short of the bin.
    Sprite* item = play.item(9);
    const Vec2 home = item->getPosition();
    game.touchBegin(home);
    EXPECT_EQ(play.level->mode(), PlaceScene::kLitterHeld);
    EXPECT_EQ(item->getScaleX(), 0.5f);
    EXPECT_TRUE(play.level->binMarker().isShown());
    EXPECT_FALSE(hand->isVisible());
    game.touchMove({300, 450});
    game.touchEnd({300, 450});
    EXPECT_EQ(item->getPosition(), home);
    EXPECT_FALSE(play.level->binMarker().isShown());
    game.stepSeconds(0.7f);
    EXPECT_EQ(item->getScaleX(), 1);  // its wobble brings it back to full size

    game.drag(home, SwimmingPoolPlay::kBin, 6);
    EXPECT_EQ(play.level->binnedCount(), 1);
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), 1);
    game.stepSeconds(0.2f);
    EXPECT_EQ(item->getPositionX(), 117);
    EXPECT_GE(item->getPositionY(), 158);  // hopping over the bin's mouth
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(play.level->binBack()->getScaleX(), 1);  // no bounce
    game.stepSeconds(0.35f);
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(item->getPosition(), Vec2(117, 158));

    // Gone from play: a touch on the bin picks nothing; the ring stays unseen.
    game.touchBegin(SwimmingPoolPlay::kBin);
    EXPECT_EQ(play.level->mode(), PlaceScene::kNothingHeld);
    game.touchEnd(SwimmingPoolPlay::kBin);
    game.touchBegin(play.item(7)->getPosition());
    EXPECT_TRUE(play.level->binMarker().isShown());
    EXPECT_EQ(play.level->binMarker().sprite()->getScaleX(), 0);
    game.touchEnd(play.item(7)->getPosition());
    EXPECT_EQ(play.level->binnedCount(), 1);
}

// The mend: the mop is on its way out when its chore is done; caught there
// it would scrub again, and a step below 0 would wrap the dirt back to
// full, run the chore again and call the hammer back.
TEST(SwimmingPoolLevel, TheMopAfterItsChoreChangesNothing) {
    GameDriver game;
    SwimmingPoolPlay play = SwimmingPoolPlay::enter(game);
    Pool* pool = play.level;
    play.playToTheDrain();
    play.drain();

    const int sparkles = game.audio()->playCount("object_tap_sparkle.mp3");
    const Vec2 at = play.fingerFor(Pool::kMop, SwimmingPoolPlay::kTwoSpots);
    game.touchBegin(SwimmingPoolPlay::kToolRest);
    ASSERT_EQ(pool->mode(), Pool::kMop);
    EXPECT_TRUE(pool->hintHand()->isVisible());  // the mop's path
    game.touchMove(at);
    EXPECT_FALSE(pool->hintHand()->isVisible());
    EXPECT_TRUE(game.audio()->isLooping("tool1.mp3"));
    EXPECT_EQ(pool->dirt()->getOpacity(), 255 - 2);  // two spots under the tip
    const int moves = 1 + play.rubUntil(at, [&] { return pool->dirt()->getOpacity() == 0; });
    EXPECT_EQ(moves, 123);
    EXPECT_EQ(pool->mode(), PlaceScene::kNothingHeld);
    EXPECT_FALSE(game.audio()->isLooping("tool1.mp3"));
    EXPECT_EQ(game.audio()->playCount("object_tap_sparkle.mp3"), sparkles + 1);
    EXPECT_EQ(pool->tools().current(), Pool::kHammer);

    // The finger still down and scrubbing: nothing.
    play.rubUntil(
        at, [] { return false; }, 4);
    game.touchEnd(at);
    EXPECT_EQ(pool->dirt()->getOpacity(), 0);

    // Caught on its way out, the mop answers nothing.
    Sprite* mop = pool->tool(Pool::kMop);
    ASSERT_GT(mop->getNumberOfRunningActions(), 0u);
    const Vec2 onItsWay = GameDriver::centreOf(mop);
    ASSERT_FALSE(pool->tool(Pool::kHammer)->getBoundingBox().containsPoint(onItsWay));
    const int taps = game.audio()->playCount("tap.mp3");
    game.touchBegin(onItsWay);
    EXPECT_EQ(pool->mode(), PlaceScene::kNothingHeld);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps);
    play.rubUntil(
        at, [] { return false; }, 20);
    game.touchEnd(at);
    game.stepSeconds(0.3f);

    EXPECT_EQ(pool->dirt()->getOpacity(), 0);
    EXPECT_EQ(mop->getPosition(), Vec2(-359.5f, 163));
    EXPECT_EQ(pool->tool(Pool::kHammer)->getPosition(), Vec2(140.5f, 163));
    EXPECT_EQ(pool->tools().current(), Pool::kHammer);
    EXPECT_EQ(game.audio()->playCount("object_tap_sparkle.mp3"), sparkles + 1);
    EXPECT_FALSE(game.audio()->isLooping("tool1.mp3"));
    // The hammer, whose turn it is, takes the finger at the rest point.
    game.touchBegin(SwimmingPoolPlay::kToolRest);
    EXPECT_EQ(pool->mode(), Pool::kHammer);
    game.touchEnd(SwimmingPoolPlay::kToolRest);
}

// The mend: the tap hops and leaves for 0.6 s after it is hit; a touch that
// ends on it meanwhile drained the pool a second time.
TEST(SwimmingPoolLevel, ASecondTouchOnTheDrainTapDrainsNothingMore) {
    GameDriver game;
    SwimmingPoolPlay play = SwimmingPoolPlay::enter(game);
    Pool* pool = play.level;
    play.playToTheDrain();
    ASSERT_EQ(pool->drainTap()->getOpacity(), 255);
    const int taps = game.audio()->playCount("tap.mp3");
    const int sparkles = game.audio()->playCount("object_tap_sparkle.mp3");

    game.tap(SwimmingPoolPlay::kTap);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    EXPECT_EQ(game.audio()->playCount("water_rever.mp3"), 1);
    EXPECT_FALSE(pool->hintHand()->isVisible());
    game.stepSeconds(0.1f);
    ASSERT_TRUE(pool->drainTap()->getBoundingBox().containsPoint(SwimmingPoolPlay::kTap));
    game.tap(SwimmingPoolPlay::kTap);
    game.stepSeconds(0.2f);
    game.tap(pool->drainTap()->getPosition());
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    EXPECT_EQ(game.audio()->playCount("water_rever.mp3"), 1);

    game.stepSeconds(5.6f);
    EXPECT_EQ(game.audio()->playCount("object_tap_sparkle.mp3"), sparkles + 1);
    EXPECT_EQ(pool->dirtyWater()->getScaleY(), 0);
    EXPECT_EQ(pool->dirtyWater()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(pool->drainTap()->getPosition(), Vec2(544, -50));
    EXPECT_EQ(pool->tool(Pool::kMop)->getPosition(), Vec2(140.5f, 163));
    game.stepSeconds(6);
    EXPECT_EQ(game.audio()->playCount("object_tap_sparkle.mp3"), sparkles + 1);
}

// The mend: the list's listener reads the selected item; a selection end
// that names none is ignored, and the list reports an end only on an item.
TEST(SwimmingPoolLevel, ASelectionEndOffEveryItemDoesNothing) {
    GameDriver game;
    SwimmingPoolPlay play = SwimmingPoolPlay::enter(game);
    Pool* pool = play.level;
    play.playToTheList();
    ListView* list = pool->decorationList();
    ASSERT_EQ(list->getPosition(), Vec2(100, 394));
    ASSERT_EQ(list->getCurSelectedIndex(), -1);
    const int taps = game.audio()->playCount("tap.mp3");

    // Before any selection, from no list, and a start: nothing happens.
    pool->DecorationChosen(list, ListView::EventType::ON_SELECTED_ITEM_END);
    pool->DecorationChosen(nullptr, ListView::EventType::ON_SELECTED_ITEM_END);
    pool->DecorationChosen(list, ListView::EventType::ON_SELECTED_ITEM_START);
    // In the list but right of its items (they are 120 wide, it is 180); on
    // an item and lifted there; on an item and lifted outside the list.
    game.tap({160, 500});
    game.touchBegin(SwimmingPoolPlay::thumbAt(1, 0));
    game.touchEnd({160, 500});
    game.touchBegin(SwimmingPoolPlay::thumbAt(1, 0));
    game.touchEnd({300, 500});
    game.stepSeconds(0.6f);

    EXPECT_EQ(trailsIn(pool), 0);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps);
    EXPECT_EQ(pool->decorationCount(), 0);
    EXPECT_TRUE(pool->demoHand()->isVisible());
    for (int n = 1; n <= Pool::kDecorationCount; ++n) EXPECT_FALSE(pool->decoration(n)->isVisible()) << n;
    EXPECT_EQ(list->getItem(0)->getScaleX(), 1);

    // A tap on the item itself sends its trail.
    game.tap(SwimmingPoolPlay::thumbAt(1, 0));
    EXPECT_EQ(trailsIn(pool), 1);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    game.stepSeconds(0.6f);
    EXPECT_TRUE(pool->decoration(1)->isVisible());
    EXPECT_EQ(pool->decorationCount(), 1);
}

// The mend: a new tile caught while it slides in, as soon as it shows at the
// window's left edge, and let go anywhere, goes to the place it was sliding
// to, clear of the others and well inside the window, not back to the edge
// (or onto another tile) where the finger met it.
TEST(SwimmingPoolLevel, ANewTileCaughtWhileItSlidesInGoesToItsRestWhenLetGo) {
    const Vec2 rests[] = {{624.5f, 666}, {514.5f, 666}, {400.5f, 666}};
    for (int n = 1; n <= Pool::kTileCount; ++n) {
        SCOPED_TRACE(n);
        GameDriver game;
        SwimmingPoolPlay play = SwimmingPoolPlay::enter(game);
        Pool* pool = play.level;
        play.playToTheDrain();
        play.drain();
        play.mop();
        play.hammer();
        play.chisel();
        ASSERT_TRUE(play.spreadGlue());
        const Vec2 edge(20, 666);
        for (int frames = 0; frames < 60 && !pool->newTile(n)->getBoundingBox().containsPoint(edge); ++frames)
            game.step();
        ASSERT_TRUE(pool->newTile(n)->getBoundingBox().containsPoint(edge));
        ASSERT_LT(pool->newTile(n)->getPositionX(), rests[n - 1].x);
        game.touchBegin(edge);
        ASSERT_EQ(pool->heldTile(), n);
        game.touchMove({500, 400});
        game.touchEnd({500, 400});
        game.stepSeconds(1);
        EXPECT_EQ(pool->newTile(n)->getPosition(), rests[n - 1]);
        EXPECT_EQ(pool->newTile(n)->getOpacity(), 255);
        EXPECT_EQ(pool->placedTiles(), 0);
    }
}

}  // namespace

/*
 * Drives the game with simulated touches and stepped time, then checks sprites, sounds, ad calls
 * and phases against what the play should have caused. One test plays the whole level from the map
 * twice, with two seeds, and compares what the random draws changed; the others open the shredder
 * scene directly and probe single rules of dragging, hinting and arming. Order matters throughout:
 * a control accepts a tap only after its hint has armed it, so the waits between actions are part
 * of the expected behaviour. Many waits end 0.05 s to one side of the moment under test, so a
 * small change of timing in a scene can fail a test here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/Fit.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "tests/game/PelletPlantPlay.h"

using namespace engine;
using namespace pellet_play;
using testing_support::GameDriver;

namespace {

// Carries the seed-dependent results out of playLevel, which returns void because gtest's ASSERT
// macros need that. A play that stops at a failed ASSERT leaves the fields it had not reached at
// 0, which is neither a valid piece id nor a valid pour length.
struct PlayRecord {
    int hintPick = 0;
    float pourSeconds = 0;
};

// Map level 7 from its site through the shredder, the dryer and the mill to
// the open panel, as a child plays it, checking each scene on the way.
void playLevel(uint64_t seed, PlayRecord& record) {
    GameDriver::Options options;
    options.seed = seed;
    GameDriver game(options);
    PelletsMaking1* shredderLayer = openFromMap(game);
    ASSERT_NE(shredderLayer, nullptr);
    // This count is checked again at each change of scene: it stays 1 on entering the dryer,
    // becomes 2 on entering the mill and is still 2 at the end.
    EXPECT_EQ(game.hostCallCount("showFullAd"), 1);
    const Shredder& shredder = shredderLayer->shredder();
    ASSERT_EQ(shredder.pieceCount(), PelletsMaking1::kPieces);
    ASSERT_EQ(shredder.chips().size(), static_cast<size_t>(PelletsMaking1::kChips));

    skipIntro(game, shredderLayer);
    EXPECT_EQ(game.audio()->playCount("Step_8_1.mp3"), 1);
    ASSERT_TRUE(shredder.hand()->isVisible());
    // Read before the first piece is dropped, since later hints pick again among the pieces still
    // waiting.
    record.hintPick = shredder.hintPick();
    ASSERT_GE(record.hintPick, 1);
    ASSERT_LE(record.hintPick, PelletsMaking1::kPieces);

    for (int id = 1; id <= shredder.pieceCount(); ++id) dropPiece(game, shredderLayer, id);
    EXPECT_EQ(shredder.dropCount(), PelletsMaking1::kPieces);
    EXPECT_EQ(shredder.phase(), Shredder::kHandle);
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), PelletsMaking1::kPieces);
    // Gives the handle's hint time to appear and arm it; without this wait the tap below would do
    // nothing.
    game.stepSeconds(1.05f);
    for (int id = 1; id <= shredder.pieceCount(); ++id) {
        EXPECT_TRUE(DoneTag::Is(shredder.piece(id))) << id;
        EXPECT_EQ(shredder.piece(id)->getPosition(), shredder.hopperSpot(id)) << id;
    }
    ASSERT_TRUE(shredder.hand()->isVisible());
    EXPECT_EQ(shredder.hand()->getPosition(), DesignPos(256, 250));

    game.tapNode(shredder.handle());
    game.stepSeconds(3);
    EXPECT_TRUE(sounding(game, "sc2_obkladek_01.mp3"));
    // 3 + 3.85 = 6.85 s after the tap: the next-to-last chip has landed at 6.8 s and ended the
    // step, but the last lands at 6.9 s. That is why the chip positions are compared only after
    // the further 2.05 s, which also brings in the arrow.
    game.stepSeconds(3.85f);
    ASSERT_EQ(shredder.phase(), Shredder::kShredded);
    EXPECT_FALSE(sounding(game, "sc2_obkladek_01.mp3"));
    game.stepSeconds(2.05f);
    for (size_t i = 0; i < shredder.chips().size(); ++i)
        EXPECT_EQ(shredder.chips()[i]->getPosition(), shredder.potSpot(i)) << i;
    for (int id = 1; id <= shredder.pieceCount(); ++id) EXPECT_EQ(shredder.piece(id)->getScaleX(), 0) << id;
    EXPECT_EQ(shredder.overlay()->getOpacity(), 255);

    game.tapNode(shredder.nextArrow());
    game.stepSeconds(0.65f);
    PelletsMaking2* dryer = dryerScene(game);
    ASSERT_NE(dryer, nullptr);
    EXPECT_EQ(game.hostCallCount("showFullAd"), 1);  // no interstitial on the way in

    // Runs from the pour to the cyclone's first hint, so the checks below see the state after the
    // pan and not that of each dryer step.
    record.pourSeconds = playDryer(game, dryer);
    EXPECT_EQ(game.audio()->playCount("Step_8_2.mp3"), 1);
    EXPECT_TRUE(dryer->fire()->isVisible());
    EXPECT_FALSE(sounding(game, "sc6_fire_amb1.mp3"));  // the first arrow's tap ends it
    EXPECT_EQ(game.audio()->playCount("dustremove.mp3"), 1);
    EXPECT_FALSE(sounding(game, "dustremove.mp3"));
    for (size_t i = 0; i < dryer->dryerChips().size(); ++i) EXPECT_EQ(dryer->dryerChips()[i]->getScaleX(), 0) << i;
    ASSERT_EQ(dryer->step(), PelletsMaking2::kHandle3);
    // The pan shifts both layers by one screen width of 1024: the cyclone arrives at the origin as
    // the dryer ends up at -1024.
    EXPECT_EQ(dryer->cycloneLayer()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(dryer->dryerLayer()->getPosition(), Vec2(-1024, 0));
    EXPECT_EQ(game.audio()->playCount("Step_8_3.mp3"), 1);

    playCyclone(game, dryer);
    ASSERT_EQ(dryer->step(), PelletsMaking2::kLeave);
    EXPECT_EQ(game.audio()->playCount("machine_2.mp3"), 1);
    EXPECT_FALSE(sounding(game, "machine_2.mp3"));
    EXPECT_EQ(dryer->powder()->getOpacity(), 255);
    EXPECT_FALSE(dryer->cyclone()->isVisible());
    EXPECT_EQ(dryer->cycloneHandle()->getPosition(), DesignPos(839.5f, 327.01f));
    EXPECT_FLOAT_EQ(dryer->cycloneHandle()->getRotation(), 90);
    EXPECT_EQ(dryer->motorSwitch(), game.findSprite("Motter_Off.png"));

    game.tapNode(dryer->nextArrow());
    game.stepSeconds(0.65f);
    PelletsMaking3* mill = millScene(game);
    ASSERT_NE(mill, nullptr);
    EXPECT_EQ(game.hostCallCount("showFullAd"), 2);

    playMill(game, mill);
    EXPECT_GT(mill->batches(), 0);
    playBaggingLine(game, mill);
    game.stepSeconds(2.55f);
    EXPECT_EQ(mill->step(), BaggingLine::kLineDone);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("Level8"));
    EXPECT_EQ(game.hostCallCount("showFullAd"), 2);  // none after the mill's
    // Prompts 1 to 3 were already counted in their scenes; counting them again at the end shows
    // that none was repeated later.
    for (int prompt = 1; prompt <= 6; ++prompt)
        EXPECT_EQ(game.audio()->playCount("Step_8_" + std::to_string(prompt) + ".mp3"), 1) << prompt;
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
}

// The seeds must give different hinted pieces and clearly different pour lengths. A change in the
// number or order of random draws can make two seeds agree, and then another pair has to be
// chosen.
TEST(PelletPlant, PlaysFromTheMapThroughAllThreeScenesToTheOpenPanelWhateverTheDraws) {
    PlayRecord first, second;
    {
        SCOPED_TRACE("seed 1");
        playLevel(1, first);
    }
    {
        SCOPED_TRACE("seed 4");
        playLevel(4, second);
    }
    // The pour's length and the hinted piece come from the seeded draws.
    EXPECT_NE(first.hintPick, second.hintPick);
    EXPECT_GT(std::fabs(first.pourSeconds - second.pourSeconds), 0.05f);
    for (const PlayRecord* r : {&first, &second}) {
        // pourPot measures in whole game steps, so both limits get 0.02 s of slack. It also gives
        // up after 12 s, so a pour that never ends comes back as about 12 and fails the upper
        // limit of 9.12.
        EXPECT_GE(r->pourSeconds, 1.7f - 0.02f);
        EXPECT_LE(r->pourSeconds, 9.1f + 0.02f);
    }
}

}  // namespace

namespace {

// Each test gets its own driver with the shredder scene already running; a failed ASSERT in SetUp
// keeps the test body from running with null pointers. Both pointers are borrowed from the running
// scene, so the tests that leave it look only at the game afterwards.
struct PelletShredderTest : ::testing::Test {
    GameDriver game;
    PelletsMaking1* scene = nullptr;
    const Shredder* shredder = nullptr;
    void SetUp() override {
        scene = openShredder(game);
        ASSERT_NE(scene, nullptr);
        shredder = &scene->shredder();
    }
};

// Uses TEST and not the fixture because each case needs an untouched scene in which the skip has
// not yet been tapped.
TEST(PelletShredder, APieceIsTakenOnlyOnceTheDimmerHasCleared) {
    // From the skip tap: its bounce hands over after 0.4 s, the dimmer waits
    // 0.9 s and fades out in 0.2 s.
    struct Case {
        const char* name;
        float afterSkip;  // below 0: no skip, the facts still run
        bool taken;
    };
    // Counted from the skip tap, the fade starts at 0.4 + 0.9 = 1.3 s and ends at 1.5 s. The cases
    // touch at 1.25 s (fully dark), 1.4 s (half faded) and 1.55 s (just clear).
    const Case cases[] = {
        {"during the facts", -1, false},
        {"still dark after the hand-over", 0.4f + 0.85f, false},
        {"while it fades", 0.4f + 1.0f, false},
        {"once clear", 0.4f + 1.15f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDriver fresh;
        PelletsMaking1* level = openShredder(fresh);
        ASSERT_NE(level, nullptr);
        fresh.stepSeconds(0.5f);
        if (c.afterSkip >= 0) {
            fresh.tapNode(level->intro()->SkipButton());
            fresh.stepSeconds(c.afterSkip);
        }
        const Sprite* piece = level->shredder().piece(2);
        const Vec2 home = piece->getPosition();
        fresh.touchBegin(GameDriver::centreOf(piece));
        // heldPiece gives the id of the piece under the finger, or 0 for none, which works because
        // ids start at 1.
        EXPECT_EQ(level->shredder().heldPiece(), c.taken ? 2 : 0);
        fresh.touchMove(overHopper(level));
        // Checked before the finger lifts: the drop happens as the piece is moved over the hopper,
        // not on release.
        EXPECT_EQ(DoneTag::Is(piece), c.taken);
        EXPECT_EQ(level->shredder().dropCount(), c.taken ? 1 : 0);
        if (!c.taken) {
            EXPECT_EQ(piece->getPosition(), home);
        }
        fresh.touchEnd(overHopper(level));
    }
}

TEST_F(PelletShredderTest, EveryTargetLiesWellInsideTheWindow) {
    for (int id = 1; id <= shredder->pieceCount(); ++id)
        EXPECT_TRUE(wellInside(GameDriver::centreOf(shredder->piece(id)))) << id;
    EXPECT_TRUE(wellInside(overHopper(scene)));
    EXPECT_TRUE(wellInside(GameDriver::centreOf(shredder->handle())));
    // A fixed point, because the arrow has not slid in yet in a scene that has just opened.
    EXPECT_TRUE(wellInside({850, 384}));  // where the arrow comes to rest
    // The ring over the hopper, the hopper and the handle are apart from the heap.
    const Rect ring = shredder->dropMarker()->getBoundingBox();
    for (int id = 1; id <= shredder->pieceCount(); ++id)
        EXPECT_FALSE(shredder->piece(id)->getBoundingBox().intersectsRect(ring)) << id;
    EXPECT_FALSE(shredder->handle()->getBoundingBox().intersectsRect(ring));
}

TEST_F(PelletShredderTest, OverlappingPiecesGiveTheLowestWaitingIdAndAPlacedPieceCountsOnce) {
    skipIntro(game, scene);
    // The heap's middle, where several pieces lie on top of each other.
    const Vec2 p = shredder->pieceHome(10) + Vec2(0, 10);
    // Filled in rising id order, which is also the order in which repeated touches at the same
    // point must yield the pieces: with 3, 8 and 10 under the point, the touches take 3, then 8,
    // then 10.
    std::vector<int> under;
    for (int id = 1; id <= shredder->pieceCount(); ++id)
        if (shredder->piece(id)->getBoundingBox().containsPoint(p)) under.push_back(id);
    // At least three are needed to show that the order holds beyond the first pick; it also makes
    // under[0] below valid.
    ASSERT_GE(under.size(), 3u);
    for (int expected : under) {
        SCOPED_TRACE(expected);
        game.touchBegin(p);
        EXPECT_EQ(shredder->heldPiece(), expected);
        game.touchMove(overHopper(scene));
        game.touchMove(overHopper(scene) + Vec2(5, 0));  // still over the ring: no second drop
        game.touchEnd(overHopper(scene));
    }
    EXPECT_EQ(shredder->dropCount(), static_cast<int>(under.size()));
    EXPECT_EQ(game.audio()->playCount("putdust.mp3"), static_cast<int>(under.size()));
    // In the hopper now: not taken again from there.
    game.stepSeconds(0.3f);
    game.touchBegin(GameDriver::centreOf(shredder->piece(under[0])));
    EXPECT_EQ(shredder->heldPiece(), 0);
    game.touchEnd(GameDriver::centreOf(shredder->piece(under[0])));
}

TEST_F(PelletShredderTest, APieceLetGoShortOfTheHopperIsHomeAtOnceAndTheHintReturnsAfterItsDelay) {
    skipIntro(game, scene);
    Sprite* piece = shredder->piece(7);
    game.touchBegin(GameDriver::centreOf(piece));
    ASSERT_EQ(shredder->heldPiece(), 7);
    EXPECT_FALSE(shredder->hand()->isVisible());
    game.touchMove({500, 500});
    EXPECT_EQ(piece->getPosition(), Vec2(500, 500));
    game.touchEnd({500, 500});
    // No time is stepped between the release and this check, so a piece that glided home would
    // fail it.
    EXPECT_EQ(piece->getPosition(), shredder->pieceHome(7));
    EXPECT_EQ(piece->getLocalZOrder(), 50);
    EXPECT_EQ(shredder->heldPiece(), 0);
    EXPECT_FALSE(DoneTag::Is(piece));
    // The two waits bracket the hint's delay: still hidden 1.45 s after the release, visible by
    // 1.55 s.
    game.stepSeconds(1.45f);
    EXPECT_FALSE(shredder->hand()->isVisible());
    game.stepSeconds(0.1f);
    EXPECT_TRUE(shredder->hand()->isVisible());
}

TEST_F(PelletShredderTest, TheDragHintKeepsPieceOnesSpeedAndShowsOnlyWaitingPieces) {
    skipIntro(game, scene);
    const Vec2 ring = overHopper(scene);
    // Piece 1's hint takes 1.2 s, and that sets the speed for the rest: a piece twice as far from
    // the ring takes 2.4 s.
    const float speed = shredder->pieceHome(1).distance(ring) / 1.2f;
    for (int id = 1; id <= shredder->pieceCount(); ++id)
        EXPECT_NEAR(shredder->hintSeconds(id), shredder->pieceHome(id).distance(ring) / speed, 1e-4f) << id;

    // With all but the last in, every hint shows the last.
    for (int id = 1; id < shredder->pieceCount(); ++id) dropPiece(game, scene, id);
    game.stepSeconds(1.55f);
    EXPECT_EQ(shredder->hintPick(), PelletsMaking1::kPieces);
    EXPECT_TRUE(shredder->hand()->isVisible());
    // With a single piece waiting, a new pick has one possible result whatever is drawn. Several
    // passes make it unlikely that a pick of a placed piece slips through by luck.
    for (int pass = 0; pass < 5; ++pass) {
        scene->GetRandum();
        EXPECT_EQ(shredder->hintPick(), PelletsMaking1::kPieces);
    }
}

TEST_F(PelletShredderTest, TheHandleTurnsOnceAndOnlyAfterItsHint) {
    skipIntro(game, scene);
    Sprite* handle = shredder->handle();
    game.tapNode(handle);  // pieces still to collect
    // Opacity doubles as the armed mark: 255 takes a tap, 254 does not, and the eye cannot tell
    // them apart.
    EXPECT_EQ(handle->getOpacity(), 254);
    EXPECT_EQ(handle->getNumberOfRunningActions(), 0u);

    for (int id = 1; id <= shredder->pieceCount(); ++id) dropPiece(game, scene, id);
    ASSERT_EQ(shredder->phase(), Shredder::kHandle);
    // The phase has already changed, so this tap shows that the phase alone is not enough.
    game.tapNode(handle);  // the hint has not armed it yet
    EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3"), 0);
    game.stepSeconds(1.05f);
    EXPECT_EQ(handle->getOpacity(), 255);

    game.tapNode(handle);
    EXPECT_EQ(handle->getOpacity(), 254);
    EXPECT_FALSE(shredder->hand()->isVisible());
    game.stepSeconds(0.6f);
    game.tapNode(handle);  // turning already: nothing more
    // 0.6 + 6 = 6.6 s after the first tap, still short of the 6.8 s at which the step ends.
    game.stepSeconds(6);
    EXPECT_EQ(shredder->phase(), Shredder::kHandle);
    // One turn plays this sound three times, so a second turn started by the extra tap would raise
    // the count.
    EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3"), 3);
    game.stepSeconds(0.2f);
    // The next-to-last chip ends the step as it lands (6.8 s after the tap);
    // the last is still on its way (6.9 s).
    EXPECT_EQ(shredder->phase(), Shredder::kShredded);
    // Chips are indexed from 0, unlike pieces, so 48 is the next-to-last of the 50 and 49 the
    // last.
    EXPECT_EQ(shredder->chips()[48]->getPosition(), shredder->potSpot(48));
    EXPECT_NE(shredder->chips()[49]->getPosition(), shredder->potSpot(49));
    game.stepSeconds(0.1f);
    EXPECT_EQ(shredder->chips()[49]->getPosition(), shredder->potSpot(49));
}

TEST_F(PelletShredderTest, TheArrowTakesOneTap) {
    skipIntro(game, scene);
    for (int id = 1; id <= shredder->pieceCount(); ++id) dropPiece(game, scene, id);
    game.stepSeconds(1.05f);
    game.tapNode(shredder->handle());
    game.stepSeconds(6.85f + 2.05f);

    Sprite* arrow = shredder->nextArrow();
    // Taken as a baseline so that tap sounds from earlier in the play do not count.
    const int taps = game.audio()->playCount("tap.mp3");
    game.tapNode(arrow);
    EXPECT_EQ(arrow->getOpacity(), 254);
    game.stepSeconds(0.2f);
    game.tapNode(arrow);  // during its bounce
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    // 0.2 + 0.45 = 0.65 s, the wait playShredder uses after a single tap, so the ignored second
    // tap must not delay the change of scene.
    game.stepSeconds(0.45f);
    EXPECT_NE(dryerScene(game), nullptr);
}

TEST_F(PelletShredderTest, TheBackKeyDuringTheChipFlightLeavesAtOnceAndSilencesTheShredder) {
    skipIntro(game, scene);
    for (int id = 1; id <= shredder->pieceCount(); ++id) dropPiece(game, scene, id);
    game.stepSeconds(1.05f);
    game.tapNode(shredder->handle());
    // Well before the chips finish at 6.8 s, so the sound is still running and its silence below
    // must come from leaving.
    game.stepSeconds(2.5f);
    ASSERT_TRUE(sounding(game, "sc2_obkladek_01.mp3"));
    game.pressBack();
    game.step();
    EXPECT_TRUE(level_map::onMap(game));
    EXPECT_FALSE(sounding(game, "sc2_obkladek_01.mp3"));
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/game/AriPollutionPlay.h"
#include "tests/support/PanelItems.h"

using namespace engine;
using testing_support::GameDriver;
using testing_support::mapButton;
using Level = AriPollution_lvl4;

namespace {

bool flagged() { return UserDefault::getInstance()->getBoolForKey("Level4"); }

// From the map to the open panel; the puzzle's offer order depends on the
// seed, the rest of the play does not.
// The can's splash never outlives the can in hand.
bool showerSilent(GameDriver& game) {
    for (const AudioCall& c : game.audio()->calls()) {
        if (c.op == AudioCall::Op::PlayEffect && c.file == "shower.mp3" && game.audio()->isPlaying(c.id)) return false;
    }
    return true;
}

void playFromTheMap(uint64_t seed, std::array<int, Level::kPieces>& order) {
    GameDriver::Options options;
    options.seed = seed;
    GameDriver game(options);
    AriPollutionPlay play(game);
    play.openFromMap();
    Level* level = play.level;
    order = level->pieceOrder();

    play.skipIntro();
    play.openPuzzle();
    for (int i = 0; i < Level::kTraySlots; ++i)
        EXPECT_GT(level->pieceThumb(order[static_cast<size_t>(i)])->getScaleX(), 0) << "tray place " << i;
    std::vector<int> taken = play.solvePuzzle();
    ASSERT_EQ(taken.size(), 13u);
    // Each placement offers the next piece of the order in the place it freed.
    std::vector<int> offered(order.begin(), order.begin() + Level::kTraySlots);
    for (size_t k = 0; k < taken.size(); ++k) {
        EXPECT_NE(std::find(offered.begin(), offered.end(), taken[k]), offered.end()) << "piece " << taken[k];
        if (k + Level::kTraySlots < 13) offered.push_back(order[k + Level::kTraySlots]);
    }
    EXPECT_EQ(level->fullPicture()->getOpacity(), 255);
    const Vec2 chimney = DesignPos(377.6f, 670);
    EXPECT_EQ(game.find([&](Node* n) {
        return dynamic_cast<ParticleSystem*>(n) && n->getParent() == level && n->getPosition() == chimney;
    }),
              nullptr);  // the factory no longer smokes
    play.closePuzzle();
    EXPECT_EQ(level->fullPicture()->getOpacity(), 254);
    game.stepSeconds(0.2f);
    EXPECT_EQ(level->filter()->getOpacity(), 255);

    play.tapCars();
    play.waterGrass();
    play.waterPlants();
    EXPECT_EQ(level->phase(), 2);
    play.corner(Level::kLeft, AriPollutionPlay::kUntippedSpray);
    EXPECT_EQ(level->phase(), 3);
    EXPECT_TRUE(level->soilPatch(Level::kLeft)->isVisible());
    EXPECT_FALSE(level->pit(Level::kLeft)->isVisible());
    play.corner(Level::kRight, AriPollutionPlay::kTippedSpray);
    EXPECT_EQ(level->phase(), 7);

    EXPECT_FALSE(flagged());
    EXPECT_FALSE(mapButton(level->panel())->isEnabled());
    game.stepSeconds(1.35f);
    EXPECT_EQ(level->phase(), 8);
    EXPECT_TRUE(flagged());
    EXPECT_TRUE(mapButton(level->panel())->isEnabled());
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);
    for (int line = 1; line <= 8; ++line)
        EXPECT_EQ(game.audio()->playCount("Step_4_" + std::to_string(line) + ".mp3"), 1) << "voice line " << line;
    // The can was taken three times: grass and plants, then each tree.
    EXPECT_EQ(game.audio()->playCount("shower.mp3"), 3);
    EXPECT_TRUE(showerSilent(game));
    game.stepSeconds(2);
    EXPECT_EQ(game.audio()->playCount("test2.mp3"), 1);  // the level ends once
}

TEST(AriPollution, PlaysFromTheMapToTheOpenPanelWithLevel4StoredWhateverThePuzzleOrder) {
    std::array<int, Level::kPieces> first{}, second{};
    {
        SCOPED_TRACE("seed 1");
        playFromTheMap(1, first);
    }
    {
        SCOPED_TRACE("seed 5");
        playFromTheMap(5, second);
    }
    EXPECT_NE(first, second);
    for (const auto& order : {first, second}) {
        std::array<int, Level::kPieces> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::array<int, Level::kPieces> all;
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(sorted, all);
        EXPECT_EQ(order.back(), 13);
    }
}

struct AriPollutionTest : ::testing::Test {
    GameDriver game;
    AriPollutionPlay play{game};
    Level* level = nullptr;

    void SetUp() override {
        play.openDirectly();
        level = play.level;
    }

    void playToTheLeftCorner() {
        play.skipIntro();
        play.openPuzzle();
        play.solvePuzzle();
        play.closePuzzle();
        play.tapCars();
        play.waterGrass();
        play.waterPlants();
    }
};

// The can tips towards the trees only for the right one: tipped any earlier,
// its spray would land 380 right of the finger and the left pit (x 75) could
// not be watered from inside the window.
TEST_F(AriPollutionTest, BothTreesAreWateredWithTheFingerInsideTheWindow) {
    playToTheLeftCorner();
    play.stroke(Level::kLeft, 1);
    play.plantSapling(Level::kLeft);
    play.stroke(Level::kLeft, 2);

    play.takeTool(Level::kCan);
    Sprite* can = level->tray().tool(Level::kCan).tool;
    EXPECT_FLOAT_EQ(can->getRotation(), -20);
    EXPECT_GT(can->getScaleX(), 0);
    const Vec2 leftFinger = level->pit(Level::kLeft)->getPosition() - AriPollutionPlay::kUntippedSpray;
    play.move(leftFinger);
    EXPECT_TRUE(level->probe()->getBoundingBox().intersectsRect(level->pit(Level::kLeft)->getBoundingBox()));
    game.stepSeconds(1.1f);  // 60 counted frames and the first delay
    EXPECT_TRUE(DoneTag::Is(level->tree(Level::kLeft)));
    play.letGo();

    play.stroke(Level::kRight, 1);
    play.plantSapling(Level::kRight);
    play.stroke(Level::kRight, 2);
    play.takeTool(Level::kCan);
    EXPECT_FLOAT_EQ(can->getRotation(), 20);
    EXPECT_FLOAT_EQ(can->getScaleX(), -1);
    play.move(level->pit(Level::kRight)->getPosition() - AriPollutionPlay::kTippedSpray);
    game.stepSeconds(1.1f);
    EXPECT_TRUE(DoneTag::Is(level->tree(Level::kRight)));
    EXPECT_EQ(level->toolInHand(), 0);  // the can flew home under the finger
    play.letGo();
    game.stepSeconds(0.3f);
    for (int t = 1; t <= level->tray().count(); ++t)
        EXPECT_NE(level->tray().tool(t).thumb->getOpacity(), 255) << "no tool follows the last can, tool " << t;
    for (const Vec2& f : play.fingers) EXPECT_TRUE(f.x >= 0 && f.x <= 1024 && f.y >= 0 && f.y <= 768);
}

// A second finger on the tray while a piece is held is ignored: taking it
// would leave the first piece off its tray place and the puzzle unfinishable.
TEST_F(AriPollutionTest, ASecondPickWhileAPieceIsHeldIsIgnored) {
    play.skipIntro();
    play.openPuzzle();
    const int first = level->pieceOrder()[0];
    const int second = level->pieceOrder()[1];
    const Vec2 from = AriPollutionPlay::centre(level->pieceThumb(first));
    play.begin(from);
    play.move(from + Vec2(0, 60));
    ASSERT_EQ(level->heldPiece(), first);

    // A second pointer, as a phone delivers it to the one-by-one listener
    // while the first is still down.
    const Vec2 other = AriPollutionPlay::centre(level->pieceThumb(second));
    RefPtr<Touch> secondFinger(new Touch(1, other, other));
    secondFinger->release();
    level->onTouchBegan(secondFinger.get(), nullptr);
    EXPECT_EQ(level->heldPiece(), first);
    EXPECT_GT(level->pieceThumb(second)->getScaleX(), 0);
    EXPECT_EQ(level->piece(second)->getScaleX(), 0);

    const Vec2 home = level->puzzleLayer()->convertToWorldSpace(level->shadow(first)->getPosition());
    play.move(home);
    play.end(home);
    level->onTouchEnded(secondFinger.get(), nullptr);
    EXPECT_TRUE(DoneTag::Is(level->piece(first)));
    EXPECT_EQ(level->doneCount(), 1);
    play.placePiece(second);
    EXPECT_EQ(level->doneCount(), 2);
}

TEST_F(AriPollutionTest, APieceSnapsOnlyOntoItsOwnShadowAndGoesBackToTheTrayWhenDroppedElsewhere) {
    play.skipIntro();
    play.openPuzzle();
    const int n = level->pieceOrder()[0];
    const int other = n == 1 ? 2 : 1;
    const Vec2 from = AriPollutionPlay::centre(level->pieceThumb(n));
    const Vec2 wrong = level->puzzleLayer()->convertToWorldSpace(level->shadow(other)->getPosition());
    play.begin(from);
    play.move(wrong);
    EXPECT_FALSE(DoneTag::Is(level->piece(n)));
    play.end(wrong);
    EXPECT_EQ(level->heldPiece(), 0);
    EXPECT_EQ(level->piece(n)->getScaleX(), 0);
    EXPECT_FLOAT_EQ(level->pieceThumb(n)->getScaleX(), 0.8f);
    EXPECT_EQ(AriPollutionPlay::centre(level->pieceThumb(n)), from);

    play.placePiece(n);  // and from there it can still be placed
    EXPECT_TRUE(DoneTag::Is(level->piece(n)));
}

TEST_F(AriPollutionTest, TheFactoryWaitsForItsHintAndThePuzzleClosesOnceWhenComplete) {
    const Vec2 smoke = level->ringMarker()->getPosition();
    play.tap(smoke);  // during the intro
    play.skipIntro();
    play.tap(smoke);  // before the hint has come
    EXPECT_EQ(level->phase(), 0);
    EXPECT_EQ(level->puzzleLayer()->getScale(), 0);

    play.openPuzzle();
    play.tap(AriPollutionPlay::centre(level->backdrop()));  // nothing to close yet
    EXPECT_EQ(level->puzzleLayer()->getScale(), 1);
    for (int k = 0; k < 12; ++k) {
        play.placePiece(play.offeredPiece());
        game.stepSeconds(0.35f);
    }
    play.placePiece(play.offeredPiece());
    play.tap(AriPollutionPlay::centre(level->backdrop()));  // the picture is still fading in
    EXPECT_EQ(level->puzzleLayer()->getScale(), 1);
    game.stepSeconds(0.3f);
    const int taps = game.audio()->playCount("tap.mp3");
    play.closePuzzle();
    play.closePuzzle();
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    EXPECT_EQ(level->puzzleLayer()->getScale(), 0);
}

TEST_F(AriPollutionTest, ReleasingTheCanMidGrowthKeepsTheCountAndStopsTheSplash) {
    playToTheLeftCorner();
    ASSERT_EQ(level->phase(), 2);
    play.stroke(Level::kLeft, 1);
    play.plantSapling(Level::kLeft);
    play.stroke(Level::kLeft, 2);
    play.takeTool(Level::kCan);
    play.move(level->pit(Level::kLeft)->getPosition() - AriPollutionPlay::kUntippedSpray);
    game.stepSeconds(0.6f);
    play.letGo();
    const int stage = level->stage();
    const int count = level->stepCounter();
    EXPECT_EQ(stage, 2);
    EXPECT_GT(count, 0);
    EXPECT_TRUE(showerSilent(game));
    game.stepSeconds(1);
    EXPECT_EQ(level->stage(), stage);
    EXPECT_EQ(level->stepCounter(), count);

    // 60 frames in all, whenever they come.
    play.takeTool(Level::kCan);
    play.move(level->pit(Level::kLeft)->getPosition() - AriPollutionPlay::kUntippedSpray);
    game.stepSeconds(0.1f);
    ASSERT_TRUE(play.waitFor([&] { return DoneTag::Is(level->tree(Level::kLeft)); }, 1.2f));
}

TEST_F(AriPollutionTest, TheShovelDigsNoFasterThanOneStrokeInHalfASecond) {
    playToTheLeftCorner();
    play.takeTool(Level::kShovel);
    const Vec2 finger = level->pit(Level::kLeft)->getPosition() + Vec2(50, 180);
    Sprite* pit = level->pit(Level::kLeft);
    play.move(finger);  // the first stroke only shows the pit
    EXPECT_EQ(level->stage(), 1);
    for (int k = 0; k < 29; ++k) play.move(finger + Vec2(static_cast<float>(k % 2), 0));
    EXPECT_EQ(level->stage(), 1);
    EXPECT_EQ(pit->getOpacity(), 255);
    game.stepSeconds(0.1f);
    for (int k = 0; k < 20; ++k) play.move(finger + Vec2(static_cast<float>(k % 2), 0));
    EXPECT_EQ(level->stage(), 2);
    EXPECT_FLOAT_EQ(level->mound(Level::kLeft)->getScaleX(), 0.16f);
    // The right pit waits for the left tree.
    play.move(level->pit(Level::kRight)->getPosition() + Vec2(50, 180));
    game.stepSeconds(0.6f);
    play.move(level->pit(Level::kRight)->getPosition() + Vec2(51, 180));
    EXPECT_EQ(level->pit(Level::kRight)->getOpacity(), 0);
}

}  // namespace

// The collect-and-shred piece on values other than the pellet plant's: the
// fuel plant's twelve pieces, and a heap laid out badly.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/Fit.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/PelletPlantPlay.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// A scene holding nothing but the shredder, on the values the test sets.
class ShredderStage : public LevelScene {
public:
    static Shredder::Values next;
    ShredderStage() : LevelScene({.voiceSet = 7, .mapLevel = 8, .writesFlag = false, .logsTouchEnds = false}) {}
    Shredder shredder;

protected:
    void BuildLevel() override {
        shredder.build(this, next);
        shredder.buildArrow(AddDimOverlay());
        dimOverlay()->setOpacity(0);
    }
    void TouchBegan(Touch*) override { shredder.PickUp(touchPoint()); }
    void TouchMoved(Touch*) override { shredder.Drag(touchPoint()); }
    void TouchEnded(Touch*) override {
        if (shredder.TapArrow(
                touchPoint(), [] {}, [this] { ++arrowFirsts; }))
            return;
        if (!shredder.Release()) shredder.TurnHandle(touchPoint());
    }

public:
    int arrowFirsts = 0;
};
Shredder::Values ShredderStage::next;

ShredderStage* openStage(GameDriver& game, const Shredder::Values& values) {
    ShredderStage::next = values;
    Director::getInstance()->replaceScene(LevelScene::createSceneOf<ShredderStage>());
    game.step();
    return dynamic_cast<ShredderStage*>(level_map::runningLayer(game));
}

// The fuel plant's heap: the pellet plant's rows but the last three, with
// row 10 of its own, and no fixed point for the handle's hint.
Shredder::Values twelvePieces() {
    Shredder::Values v = PelletsMaking1::ShredderValues();
    v.homes.resize(12);
    v.hopperSpots.resize(12);
    v.homes[9] = {925.43f, 223.74f};
    v.hopperSpots[9] = {345.17f, 566.07f};
    v.pieceLog = "Plastic_Waste_Plastic %d";
    v.dropRearm = 1.2f;
    v.releaseRearm = 1.0f;
    v.handleHintAt.reset();
    return v;
}

TEST(ShredderKit, TwelvePiecesAreAllThereIsAndTheTwelfthDropEndsTheCollecting) {
    GameDriver game;
    ShredderStage* stage = openStage(game, twelvePieces());
    ASSERT_NE(stage, nullptr);
    const Shredder& s = stage->shredder;
    ASSERT_EQ(s.pieceCount(), 12);
    EXPECT_EQ(game.findSprites("pellets_wood_waste13.png").size(), 0u);
    for (int id : {0, 13, 15, 49, -1}) EXPECT_EQ(s.piece(id), nullptr) << id;
    EXPECT_TRUE(game.logged("Plastic_Waste_Plastic 1"));
    EXPECT_TRUE(game.logged("Plastic_Waste_Plastic 12"));
    EXPECT_EQ(s.pieceHome(10), DesignPos(925.43f, 223.74f));

    stage->shredder.SetHand();
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(s.phase(), Shredder::kCollecting);
        game.touchBegin(GameDriver::centreOf(s.piece(id)));
        ASSERT_EQ(s.heldPiece(), id);
        game.touchMove(s.dropMarker()->getPosition());
        game.touchEnd(s.dropMarker()->getPosition());
    }
    EXPECT_EQ(s.dropCount(), 12);
    EXPECT_EQ(s.phase(), Shredder::kHandle);
    game.stepSeconds(1.05f);
    // Upright, just below the handle.
    EXPECT_EQ(s.hand()->getPosition(), s.handle()->getPosition() + Vec2(0, -40));
    EXPECT_EQ(s.hand()->getRotation(), 0);
    EXPECT_EQ(s.handle()->getOpacity(), 255);

    // The shredding, then the arrow: what the scene asks to come first comes
    // before the tap's sound, once.
    game.tapNode(s.handle());
    game.stepSeconds(6.85f + 2.05f);
    ASSERT_EQ(s.phase(), Shredder::kShredded);
    EXPECT_EQ(stage->arrowFirsts, 0);
    const int taps = game.audio()->playCount("tap.mp3");
    game.tapNode(s.nextArrow());
    game.tapNode(s.nextArrow());
    EXPECT_EQ(stage->arrowFirsts, 1);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
}

TEST(ShredderKit, AHeapWhoseFirstPieceLiesOnTheRingStillHintsAtAFiniteSpeed) {
    GameDriver game;
    Shredder::Values v = twelvePieces();
    v.homes[0] = {256.81f, 599.55f};  // the ring's own point
    ShredderStage* stage = openStage(game, v);
    ASSERT_NE(stage, nullptr);
    const Shredder& s = stage->shredder;
    for (int id = 1; id <= s.pieceCount(); ++id) {
        EXPECT_TRUE(std::isfinite(s.hintSeconds(id))) << id;
        EXPECT_GE(s.hintSeconds(id), 0) << id;
    }
    stage->shredder.SetHand();
    game.stepSeconds(0.5f);
    const Vec2 at = s.hand()->getPosition();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
}

}  // namespace

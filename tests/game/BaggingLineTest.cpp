/*
 * Plays the compost plant's bagging line with simulated touches and checks it by its step,
 * z-orders, running actions, pictures and sound counts. openHopper takes a scene from composting
 * to the first armed bag, where the fixture's tests and the table test go on. The table test plays
 * the same moves on the plant's own table and on a changed one, so a value fixed in the line's
 * code would fail one row. The last test weighs on a bare stage with raining pieces. Waits add up
 * from the last tap, so the moves depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HintHand.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "tests/game/CompostPlantPlay.h"

using namespace engine;
using namespace compost_play;
using testing_support::GameDriver;

namespace {

// The compost plant with a bagging line that differs from its own in every
// value the table holds.
BaggingLine::Values retabled() {
    BaggingLine::Values v = CompostMakingPlant2::PackingValues();
    v.flag = "Level8";
    v.sealedBag = "organic_packetFront.png";
    v.hopperPrompt = 3;
    v.flowOnce = {"organic_Pot_pipe_dust%d.png", 4, 3};
    v.flowLoop = {"organic_Pot_pipe_dust%d.png", 1, 2};
    v.scaleSound = "";
    v.onScale = {4, 6};
    // Number 4 is heard as Step_6_4.mp3. With saidByScene the bag's back runs only its ride on the
    // belt, one action instead of two.
    v.beltPrompt = {.number = 4, .delay = 2, .seconds = 2.95f, .saidByScene = true};
    v.releaseHintDelay = 1.5f;
    v.backOnScale = {4, 5};
    v.rains = true;
    v.tick = "";
    // Long enough for the table test to find no hum right after the lever tap and one 0.85 s
    // later.
    v.beltHumDelay = 0.8f;
    return v;
}

struct RetabledCompost : CompostMakingPlant2 {
    RetabledCompost() : CompostMakingPlant2(retabled()) {}
    static Scene* createScene() { return LevelScene::createSceneOf<RetabledCompost>(); }
};

std::string pictureOf(const Sprite* s) { return s->getTexture()->getName(); }

// A drag hint on show counts as two actions and no hint as 0. The cast lets the count be compared
// with plain int literals without a sign mismatch.
int handActions(CompostMakingPlant2* scene) { return static_cast<int>(scene->hand()->getNumberOfRunningActions()); }

// Plays the composting line and opens the hopper; returns when bag 1 is
// armed. `afterFlowStarts` looks at the scene 1.05 s after the hopper tap.
template <class Check>
void openHopper(GameDriver& game, CompostMakingPlant2* scene, Check afterFlowStarts) {
    playCompostingLine(game, scene);
    game.stepSeconds(1.25f);
    game.tapNode(scene->hopperHandle());
    game.stepSeconds(1.05f);
    afterFlowStarts();
    game.stepSeconds(1.3f);
}

// Starts every test with bag 1 armed. A fatal failure in SetUp stops the test body from running,
// so the tests use scene without checking it for null.
struct BaggingLineTest : ::testing::Test {
    GameDriver game;
    CompostMakingPlant2* scene = nullptr;
    void SetUp() override {
        scene = openDirectly<CompostMakingPlant2>(game);
        ASSERT_NE(scene, nullptr);
        openHopper(game, scene, [] {});
        ASSERT_EQ(scene->step(), BaggingLine::kBagToScale);
        ASSERT_EQ(line().bagFront()->getOpacity(), 255);
    }
    const BaggingLine& line() const { return scene->line(); }
};

TEST_F(BaggingLineTest, AnEmptyBagLetGoOffItsRingSnapsBackAndItsHintComesAgain) {
    const BaggingLine::Points& p = line().values().points;
    Sprite* front = line().bagFront();
    Sprite* back = line().bagBack();
    ASSERT_EQ(front->getPosition(), p.start);

    game.touchBegin(GameDriver::centreOf(front));
    EXPECT_EQ(line().dragMode(), BaggingLine::kHoldsEmptyBag);
    EXPECT_TRUE(scene->packRing()->isVisible());
    EXPECT_EQ(scene->packRing()->getPosition(), p.scaleRing);
    EXPECT_FALSE(scene->hand()->isVisible());
    game.touchMove(p.start + Vec2(40, 90));
    EXPECT_EQ(front->getPosition(), p.start + Vec2(40, 90));
    game.touchEnd(p.start + Vec2(40, 90));
    EXPECT_EQ(line().dragMode(), BaggingLine::kHoldsNothing);
    EXPECT_EQ(front->getPosition(), p.start);
    EXPECT_EQ(back->getPosition(), p.start);
    EXPECT_EQ(front->getLocalZOrder(), 20);
    EXPECT_FALSE(scene->packRing()->isVisible());
    EXPECT_EQ(handActions(scene), 0);
    game.stepSeconds(0.35f);
    EXPECT_EQ(handActions(scene), 2);  // the drag hint's move and turn
    EXPECT_EQ(front->getOpacity(), 255);

    // Taken again before its hint: the hint does not come.
    game.touchBegin(GameDriver::centreOf(front));
    game.touchEnd(GameDriver::centreOf(front));
    game.stepSeconds(0.1f);
    game.touchBegin(GameDriver::centreOf(front));
    // Makes 0.6 s since the release, twice the plant's 0.3 s delay: a hint still pending from it
    // would have come by now.
    game.stepSeconds(0.5f);
    EXPECT_EQ(handActions(scene), 0);
    // Reaching the ring is enough: the bag jumps to its place with the finger still down. The
    // release after it must not snap the bag back.
    game.touchMove(p.scaleRing);
    EXPECT_EQ(scene->step(), BaggingLine::kFillArmed);
    EXPECT_EQ(front->getPosition(), p.onScale);
    game.touchEnd(p.scaleRing);
    EXPECT_EQ(front->getPosition(), p.onScale);
    EXPECT_EQ(scene->fillHandle()->getOpacity(), 255);
}

TEST_F(BaggingLineTest, TheScaleCountsToTwentyAndAFullBagLetGoOffTheSealerRingGoesBackOntoIt) {
    const BaggingLine::Points& p = line().values().points;
    bagToScale(game, line());
    game.tapNode(scene->fillHandle());
    // Read after the tap, so the first of the handle's three own ticks is in the base. The
    // difference below is then its other two plus one for each of the twenty counts.
    const int clicks = game.audio()->playCount("step5_rotate.mp3");  // the handle's first tick
    game.stepSeconds(0.95f);
    EXPECT_EQ(scene->weightLabel()->getString(), "00");
    std::vector<std::string> shown;
    // Looks at each frame and keeps only changes, so 00, 00, 01 is stored as 00, 01. A skipped
    // number or a step back would break the match with the full list.
    for (int f = 0; f < 6 * 60; ++f) {
        game.step();
        if (shown.empty() || shown.back() != scene->weightLabel()->getString())
            shown.push_back(scene->weightLabel()->getString());
    }
    std::vector<std::string> counted{"00"};
    for (int w = 1; w <= 20; ++w) counted.push_back((w < 10 ? "0" : "") + std::to_string(w));
    EXPECT_EQ(shown, counted);
    EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3") - clicks, 2 + 20);
    EXPECT_EQ(scene->fillHandle()->getOpacity(), 255);

    game.tapNode(scene->fillHandle());
    game.stepSeconds(1.05f);
    ASSERT_EQ(line().bagFront()->getTag(), BaggingLine::kFilledTag);
    ASSERT_EQ(line().bagFront()->getOpacity(), 255);
    const Vec2 away{420, 420};
    game.touchBegin(GameDriver::centreOf(line().bagFront()));
    EXPECT_EQ(line().dragMode(), BaggingLine::kHoldsFullBag);
    // Lifting the bag sets the label to 00; letting go off the ring puts 20 back without a new
    // weighing.
    EXPECT_EQ(scene->weightLabel()->getString(), "00");
    EXPECT_EQ(scene->packRing()->getPosition(), p.sealerRing);
    game.touchMove(away);
    game.touchEnd(away);
    EXPECT_EQ(line().bagFront()->getPosition(), p.onScale);
    EXPECT_EQ(line().bagBack()->getLocalZOrder(), 1);
    EXPECT_EQ(line().bagFront()->getLocalZOrder(), 3);
    EXPECT_EQ(scene->weightLabel()->getString(), "20");
    EXPECT_EQ(scene->step(), BaggingLine::kFillArmed);
    game.stepSeconds(0.35f);
    EXPECT_EQ(handActions(scene), 2);

    bagToSealer(game, line());
    EXPECT_EQ(scene->step(), BaggingLine::kOnBelt);
    EXPECT_NEAR(line().bagFront()->getPositionX(), p.belt.x, 2);
    game.tapNode(scene->sealerLever());  // not before the bag is under the press
    // 254 and 255 look alike on screen, but 255 is what the fill handle shows once armed.
    EXPECT_EQ(scene->sealerLever()->getOpacity(), 254);
    game.stepSeconds(2.05f);
    EXPECT_EQ(line().bagFront()->getPosition(), p.underPress);
    EXPECT_EQ(scene->step(), BaggingLine::kLeverArmed);
}

// What the line does at each value of its table, for the compost plant's
// table and for one that differs in every value.
struct TableCase {
    const char* name;
    Scene* (*make)();
    int hopperPrompts;      // "Step_6_3.mp3" at the hopper hint
    const char* flowFrame;  // the flow 1.05 s after the hopper tap
    int slurps;             // on the scale
    BaggingLine::ZOrders onScale;
    bool dustPours;
    int ticksHeard;
    BaggingLine::ZOrders backOnScale;
    float hintAfterRelease;
    size_t backActionsOnBelt;  // its ride, and the prompt when the back says it
    const char* beltPrompt;
    int humsAtOnce;
    const char* sealedBag;
    const char* flag;
    const char* otherFlag;
};

TEST(BaggingLineTable, TheTableDrivesTheCompostLineAndAnyOther) {
    const TableCase cases[] = {
        {"compost",
         CompostMakingPlant2::createScene,
         0,
         "organic_Pot_pipe_dust1.png",
         1,
         {1, 3},
         true,
         20,
         {1, 3},
         0.3f,
         2,
         "Step_6_7.mp3",
         1,
         "organic_packeClose.png",
         "Level7",
         "Level8"},
        {"retabled",
         RetabledCompost::createScene,
         1,
         "organic_Pot_pipe_dust4.png",
         0,
         {4, 6},
         false,
         0,
         {4, 5},
         1.5f,
         1,
         "Step_6_4.mp3",
         0,
         "organic_packetFront.png",
         "Level8",
         "Level7"},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver for each row. The second row expects Level7 unset although the first row
        // has written it, so stored flags must not carry over from one driver to the next.
        GameDriver game;
        Director::getInstance()->replaceScene(c.make());
        game.step();
        CompostMakingPlant2* scene = lineScene(game);
        ASSERT_NE(scene, nullptr);
        const BaggingLine& line = scene->line();
        const BaggingLine::Nodes& nodes = line.nodes();

        openHopper(game, scene, [&] { EXPECT_EQ(pictureOf(nodes.hopperFlow), c.flowFrame); });
        EXPECT_EQ(game.audio()->playCount("Step_6_3.mp3"), c.hopperPrompts);

        bagToScale(game, line);
        EXPECT_EQ(game.audio()->playCount("effect_slurp.mp3"), c.slurps);
        EXPECT_EQ(line.bagBack()->getLocalZOrder(), c.onScale.back);
        EXPECT_EQ(line.bagFront()->getLocalZOrder(), c.onScale.front);

        game.tapNode(scene->fillHandle());
        game.stepSeconds(0.6f);
        // By 0.6 s the handle's own ticks are over and the scale's have not begun, so the
        // difference below holds the scale's alone.
        const int ticks = game.audio()->playCount("step5_rotate.mp3");
        game.stepSeconds(0.7f);
        EXPECT_EQ(nodes.hopperDust->getScaleX() > 0, c.dustPours);
        // 0.6 + 0.7 + 5.45 makes 6.75 s since the tap, just past the twentieth tick at 6.7 s.
        game.stepSeconds(5.45f);
        EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3") - ticks, c.ticksHeard);
        EXPECT_EQ(scene->weightLabel()->getString(), "20");

        game.tapNode(scene->fillHandle());
        game.stepSeconds(1.05f);
        game.touchBegin(GameDriver::centreOf(line.bagFront()));
        // Let go where it was taken, off the sealer ring, so the bag goes back on the scale. The
        // plant has {1, 3} for both orders; only the changed row, {4, 6} then {4, 5}, shows that
        // backOnScale is a separate entry.
        game.touchEnd(GameDriver::centreOf(line.bagFront()));
        EXPECT_EQ(line.bagBack()->getLocalZOrder(), c.backOnScale.back);
        EXPECT_EQ(line.bagFront()->getLocalZOrder(), c.backOnScale.front);
        // Brackets the hint by 0.05 s on each side: none at 0.25 s and two actions at 0.35 s for
        // the plant, 1.45 s and 1.55 s for the changed table.
        game.stepSeconds(c.hintAfterRelease - 0.05f);
        EXPECT_EQ(handActions(scene), 0);
        game.stepSeconds(0.1f);
        EXPECT_EQ(handActions(scene), 2);

        bagToSealer(game, line);
        EXPECT_EQ(line.bagBack()->getNumberOfRunningActions(), c.backActionsOnBelt);
        game.stepSeconds(2.05f);
        game.stepSeconds(0.1f);
        EXPECT_EQ(game.audio()->playCount(c.beltPrompt), 1);

        const int hums = game.audio()->playCount("machine_4.mp3");
        game.tapNode(scene->sealerLever());
        EXPECT_EQ(game.audio()->playCount("machine_4.mp3") - hums, c.humsAtOnce);
        game.stepSeconds(0.85f);
        EXPECT_EQ(game.audio()->playCount("machine_4.mp3") - hums, 1);
        EXPECT_EQ(pictureOf(line.bagBack()), c.sealedBag);

        game.stepSeconds(0.85f + 0.85f);
        // Bag 1 was packed by the moves above, so the loop starts at 2. Its wait of 2.55 s equals
        // the 0.85 + 1.7 s that bag 1 had after its lever tap.
        for (int bag = 2; bag <= BaggingLine::kBags; ++bag) {
            packBag(game, scene);
            game.stepSeconds(1.7f + 0.85f);
        }
        EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(c.flag));
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(c.otherFlag));
    }
}

// The line's pieces that rain into the bag instead of a stream, on a bare
// stage that holds only what the weighing needs.
struct RainStage : LevelScene {
    RainStage() : LevelScene({.voiceSet = 6, .mapLevel = 6}) {}
    static Scene* createScene() { return LevelScene::createSceneOf<RainStage>(); }

    // Fifteen pairs, half a second apart: the last is due at 14 * 0.5 = 7 s, after the twentieth
    // tick. With fewer pieces the rain could run out before the tick has to stop it.
    static constexpr int kPieces = 30;
    // The line works on this variable itself, not on a copy: SetHand changes it from kFillDue to
    // kFillArmed, which the test reads here.
    int step = BaggingLine::kFillDue;
    BaggingLine line;
    HintHand hand;
    DropMarker ring;
    std::vector<Sprite*> pieces;

    void BuildLevel() override {
        BaggingLine::Nodes n;
        n.packLayer = this;
        n.fillHandle = add("Comman_Machinehandle.png", {300, 400});
        n.hopperDust = add("organic_hopp_dust1.png", {300, 370});
        n.hopperDust->setScale(0);
        n.weightLabel = Label::createWithTTF("00", "DIGITAL DISMAY.ttf", 30);
        addChild(n.weightLabel);
        n.bagBacks[1] = add("organic_packetBack.png", {300, 290});
        n.bagFronts[1] = add("organic_packetFront.png", {300, 290});
        n.bagFills[1] = Sprite::create("organic_packefill.png");
        n.bagFills[1]->setScale(0);
        n.bagFronts[1]->addChild(n.bagFills[1], -1);
        hand.build(this, 600);
        n.hand = &hand;
        ring.build(this, 30, {}, 3);
        n.packRing = &ring;
        for (int i = 0; i < kPieces; ++i) {
            // All start at one height, x running from 280 to 338, so the test can tell from y
            // alone whether a piece has fallen.
            Sprite* piece = add("organic_Compost1.png", {280 + 2.0f * static_cast<float>(i), 405.89f});
            pieces.push_back(piece);
            n.rain.push_back(piece);
        }
        BaggingLine::Values v = CompostMakingPlant2::PackingValues();
        v.rains = true;
        v.tick = "";
        v.rain.click = "water.mp3";
        // The callback leads straight back to the line, since this stage has no steps of its own
        // to add.
        line.build(
            this, step, [this] { line.SetHand(); }, n, v);
    }
    void TouchEnded(Touch*) override { line.TapFillHandle(touchPoint()); }
    Sprite* add(const char* picture, Vec2 at) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(at);
        addChild(s);
        return s;
    }
};

TEST(BaggingLineRain, PiecesRainInPairsWithAClickAndTheTwentiethTickStopsThemWhereTheyAre) {
    GameDriver game;
    Director::getInstance()->replaceScene(RainStage::createScene());
    game.step();
    auto* stage = dynamic_cast<RainStage*>(level_map::runningLayer(game));
    ASSERT_NE(stage, nullptr);
    stage->line.SetHand();
    ASSERT_EQ(stage->step, BaggingLine::kFillArmed);
    for (Sprite* piece : stage->pieces) piece->setVisible(false);

    game.tapNode(stage->line.nodes().fillHandle);
    EXPECT_TRUE(stage->pieces[0]->isVisible());
    EXPECT_TRUE(stage->pieces[1]->isVisible());
    EXPECT_FALSE(stage->pieces[2]->isVisible());
    game.stepSeconds(0.35f);
    // Both clicks come before the second pair, which is due at 0.5 s and looked for at 0.55 s.
    EXPECT_EQ(game.audio()->playCount("water.mp3"), 2);
    game.stepSeconds(0.2f);
    EXPECT_TRUE(stage->pieces[2]->isVisible());
    EXPECT_TRUE(stage->pieces[3]->isVisible());
    EXPECT_LT(stage->pieces[0]->getPositionY(), 405.89f);

    bool lastPairFell = false;
    // The 60 s limit ends the loop if the count sticks, and the assertion after it then fails
    // instead of the test hanging.
    while (stage->line.ticks() < BaggingLine::kFullWeight && game.time() < 60) {
        game.step();
        // Remembered from frame to frame, since the last tick hides every piece and a look
        // afterwards could not tell.
        lastPairFell = lastPairFell || stage->pieces[RainStage::kPieces - 1]->isVisible();
    }
    ASSERT_EQ(stage->line.ticks(), BaggingLine::kFullWeight);
    EXPECT_FALSE(lastPairFell);  // its turn (7 s) never came before the 20th tick (6.7 s)
    int caughtInFlight = 0;
    for (Sprite* piece : stage->pieces) {
        EXPECT_FALSE(piece->isVisible());
        EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
        const float y = piece->getPositionY();
        // Strictly between the two heights, with 0.01 for rounding, means stopped in mid-fall:
        // neither still at the start nor moved to an end point.
        if (y > 268.16f + 0.01f && y < 405.89f - 0.01f) ++caughtInFlight;
    }
    EXPECT_GT(caughtInFlight, 0);
    const int clicks = game.audio()->playCount("water.mp3");
    // Two more seconds reach past 7 s, when the last pair was due, so turns still pending would be
    // heard.
    game.stepSeconds(2);
    EXPECT_EQ(game.audio()->playCount("water.mp3"), clicks);
    EXPECT_EQ(game.audio()->playCount("step5_rotate.mp3"), 3);  // the handle's own ticks only
    EXPECT_EQ(stage->step, BaggingLine::kFillArmed);
    EXPECT_EQ(stage->line.nodes().hopperDust->getScaleX(), 0);
}

}  // namespace

// The public places' kit pieces on a bare stage: the litter pick and
// return, the rub target by target, the tools sliding in and the demo hand.
#include <gtest/gtest.h>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/RubClean.h"
#include "Classes/levels/first_five/TouchProbe.h"
#include "Classes/levels/places/PlaceLitter.h"
#include "Classes/levels/places/ToolSlideIn.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/LevelKitStage.h"

using namespace engine;

namespace {

// The ring, the demo hand and both drop targets below are laid out from this point, so a drag that
// ends here lands in the bin.
const Vec2 kBinAt{120, 400};

// Members are destroyed in reverse order, so `litter`, which is given the addresses of `ring` and
// `demo`, goes before them, and the stage goes last.
struct Litter : ::testing::Test {
    LevelKitStage stage;
    Sprite* bin = stage.sprite("Main_d_Close.png", kBinAt, 0);
    DropMarker ring;
    HintHand demo;
    PlaceLitter litter;
    int allBinned = 0;

    // Call it once the items exist: their order here gives the numbers that `held()` reports,
    // counted from 1. It also routes the stage's touches to the litter, so tests act through
    // `stage.game` alone.
    void build(std::vector<Sprite*> items) {
        ring.build(stage.layer, 4, kBinAt + Vec2{0, 50}, 2);
        demo.demo(stage.layer, 10, kBinAt, kBinAt, {600, 100});
        PlaceLitter::Values v;
        v.drop.bins = {bin};
        v.drop.landing = kBinAt;
        v.drop.sinkTo = kBinAt;
        v.drop.hideAfter = false;
        litter.build(std::move(items), v, &ring, &demo);
        litter.onAllBinned = [this] { ++allBinned; };
        stage.began = [this](Vec2 p) { litter.pick(p); };
        stage.moved = [this](Vec2 p) { litter.drag(p); };
        stage.ended = [this](Vec2) {
            // A touch may have picked nothing up, and then its end has nothing to release;
            // `held()` is 0 in that case.
            if (litter.held()) litter.release();
        };
    }
    Sprite* item(Vec2 at) { return stage.sprite("MainSreen_dust_4.png", at); }
};

TEST_F(Litter, ATouchOverTwoItemsStopsAndRaisesBothAndHoldsTheLaterOne) {
    // These two lie 10 and 5 points apart, so the touch at (505, 302) falls on both, while the
    // third item is far off and serves as the control.
    Sprite* first = item({500, 300});
    Sprite* second = item({510, 305});
    Sprite* away = item({800, 300});
    build({first, second, away});
    ASSERT_EQ(first->getNumberOfRunningActions(), 1u);  // wobbling

    stage.game.touchBegin({505, 302});
    EXPECT_EQ(litter.held(), 2);
    // One tap sound for each item under the finger, not one for the touch.
    EXPECT_EQ(stage.game.audio()->playCount("tap.mp3"), 2);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    // Both are raised although just one is held: picking acts on whatever the touch hits, and
    // holding is decided apart from that.
    EXPECT_EQ(first->getLocalZOrder(), 3);
    EXPECT_EQ(second->getLocalZOrder(), 3);
    EXPECT_EQ(away->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(demo.sprite()->isVisible());
    EXPECT_EQ(demo.sprite()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(ring.isShown());

    // Let go short of the bin: home at once, wobbling anew; the other one
    // stays still until it is picked and let go itself.
    stage.game.touchMove({700, 500});
    // The held item takes the finger's exact position, with no offset kept from where it was
    // grabbed.
    EXPECT_EQ(second->getPosition(), Vec2(700, 500));
    EXPECT_EQ(first->getPosition(), Vec2(500, 300));
    stage.game.touchEnd({700, 500});
    EXPECT_EQ(second->getPosition(), Vec2(510, 305));
    EXPECT_EQ(second->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(ring.isShown());
    EXPECT_EQ(litter.held(), 0);
    EXPECT_EQ(litter.binned(), 0);
}

TEST_F(Litter, AnItemInTheBinIsDoneAndCannotBePickedOnItsWayIn) {
    Sprite* a = item({500, 300});
    Sprite* b = item({700, 300});
    build({a, b});
    stage.game.drag(a->getPosition(), kBinAt, 4);
    // The item counts as binned on release, before its hop into the bin has played out.
    EXPECT_EQ(litter.binned(), 1);

    // The position is read in mid-hop, so the touch lands on the sprite itself and is refused
    // because the item is done, not because it was missed.
    stage.game.touchBegin(a->getPosition());  // still hopping into the bin
    EXPECT_EQ(litter.held(), 0);
    stage.game.touchMove(kBinAt);
    stage.game.touchEnd(kBinAt);
    EXPECT_EQ(litter.binned(), 1);
    EXPECT_EQ(allBinned, 0);

    stage.game.drag(b->getPosition(), kBinAt, 4);
    EXPECT_EQ(litter.binned(), 2);
    EXPECT_EQ(allBinned, 1);
    EXPECT_EQ(stage.game.audio()->playCount("putdust.mp3"), 2);
    // Time for the hops to end; the items finish shrunk to nothing, which is why scale is checked
    // and not visibility.
    stage.game.stepSeconds(0.5f);
    EXPECT_EQ(a->getScaleX(), 0);
    EXPECT_EQ(b->getScaleX(), 0);
}

// Drives `rubEach` directly, one call for one move of the tool, with no touches involved. The
// callbacks gather what was finished, and in what number, for the tests to compare.
struct TargetRub : ::testing::Test {
    LevelKitStage stage;
    RubClean rub;
    std::vector<Sprite*> cleaned;
    int groupEnds = 0;

    Sprite* dirt(Vec2 at, uint8_t opacity = 255) {
        Sprite* d = stage.sprite("MainSreen_dust_3.png", at);
        d->setOpacity(opacity);
        return d;
    }
    void build(std::vector<RubClean::Target> targets, RubClean::Values v) {
        rub.build(std::move(targets), v);
        rub.onCleaned = [this](Sprite* s) { cleaned.push_back(s); };
        rub.onAllCleaned = [this] { ++groupEnds; };
    }
    // The area the tool covers: a 10 by 10 box centred on the target's position.
    static Rect on(const Sprite* d) { return {d->getPositionX() - 5, d->getPositionY() - 5, 10, 10}; }
    // Counts starts of the sound, not whether it is playing now, and the count runs on through a
    // whole test.
    int loops(const char* sound) const { return stage.game.audio()->playCount(sound); }
};

TEST_F(TargetRub, ATargetIsFinishedOnTheMoveThatTakesItToItsThreshold) {
    // From 255, a target ends once its opacity is at or below the threshold: step 5 and threshold
    // 20 take (255 - 20) / 5 = 47 moves, and threshold 10 takes 49.
    struct Case {
        int step, threshold, moves;
    } cases[] = {{5, 20, 47}, {5, 10, 49}, {1, 20, 235}, {1, 10, 245}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.step << ", T " << c.threshold);
        Sprite* d = dirt({300, 300});
        DropMarker ring;
        ring.build(stage.layer, 0, d->getPosition(), 2);
        cleaned.clear();
        build({{d, &ring}}, {.step = c.step, .threshold = c.threshold, .sound = "tool2.mp3", .flagSprite = d});
        rub.showMarkers(false);
        // All moves but the last: in the first case 46 of them leave 255 - 230 = 25, still above
        // 20.
        for (int i = 1; i < c.moves; ++i) EXPECT_FALSE(rub.rubEach(on(d)));
        EXPECT_GT(d->getOpacity(), c.threshold);
        EXPECT_FALSE(ring.isShown());
        EXPECT_TRUE(rub.flagRaised());
        // No `flagTag` was given, so the flag sprite carries tag 1 while the loop runs.
        EXPECT_EQ(d->getTag(), 1);

        EXPECT_TRUE(rub.rubEach(on(d)));  // the group's only target: its end too
        EXPECT_EQ(d->getOpacity(), 0);
        EXPECT_EQ(ring.sprite()->getScaleX(), 0);
        ASSERT_EQ(cleaned.size(), 1u);
        EXPECT_EQ(groupEnds, 1);
        // The count starts over when the group ends, so it reads 0 here and not 1; `onAllCleaned`
        // is what tells of the end.
        EXPECT_EQ(rub.cleanedCount(), 0);
        EXPECT_FALSE(rub.flagRaised());
        EXPECT_EQ(d->getTag(), 0);
        EXPECT_FALSE(stage.game.audio()->isPlaying(rub.soundId()));
        // The fixture outlives each case, so its counter and the sprites are cleared by hand
        // before the next one.
        groupEnds = 0;
        d->removeFromParent();
        ring.sprite()->removeFromParent();
    }
}

TEST_F(TargetRub, OnlyALoopThatNeedsNoDirtStartsAgainOverAFinishedTarget) {
    for (bool needsDirt : {true, false}) {
        SCOPED_TRACE(needsDirt ? "the loop needs dirt" : "the loop needs no dirt");
        // One move of step 5 takes 25 to 20, which is the threshold, so the first rub finishes
        // this target while the other keeps the group open.
        Sprite* almost = dirt({300, 300}, 25);
        Sprite* other = dirt({600, 300});
        build({{almost, nullptr}, {other, nullptr}}, {.step = 5,
                                                      .threshold = 20,
                                                      .sound = "tool1.mp3",
                                                      .soundNeedsDirt = needsDirt,
                                                      .flagSprite = other,
                                                      .flagTag = 2});
        // The second pass adds to the first one's plays, so starts are counted from here.
        const int before = loops("tool1.mp3");
        // False although a target was finished: the result tells of the group's end, not of a
        // single target.
        EXPECT_FALSE(rub.rubEach(on(almost)));
        EXPECT_EQ(almost->getOpacity(), 0);
        EXPECT_EQ(rub.cleanedCount(), 1);
        // Finished and stopped, then the same move's sound step.
        EXPECT_EQ(rub.flagRaised(), !needsDirt);
        EXPECT_EQ(loops("tool1.mp3"), before + (needsDirt ? 0 : 1));
        rub.rubEach(on(almost));
        EXPECT_EQ(rub.cleanedCount(), 1);  // nothing left to finish
        // Without the need for dirt the loop is already running, so a further move over the clean
        // target does not start it a second time.
        EXPECT_EQ(loops("tool1.mp3"), before + (needsDirt ? 0 : 1));

        rub.letGo();
        EXPECT_FALSE(rub.flagRaised());
        EXPECT_NE(other->getTag(), 2);
        EXPECT_EQ(groupEnds, 0);
        almost->removeFromParent();
        other->removeFromParent();
    }
}

struct SlideIn : ::testing::Test {
    LevelKitStage stage;
    ToolSlideIn row;
    TouchProbe probe;

    // Waits off the left edge at the height of its rest. The two offsets differ, so a mix-up of
    // tool and probe would show.
    ToolSlideIn::Tool tool(int mode, Vec2 rest) {
        ToolSlideIn::Tool t;
        t.mode = mode;
        t.picture = "Setting.png";
        t.waiting = {-300, rest.y};
        t.rest = rest;
        t.toolOffset = {10, 20};
        t.probeOffset = {-30, 40};
        t.leavesTo = {-300, rest.y};
        return t;
    }
    void SetUp() override {
        probe.build(stage.layer, {0, 0});
        row.add(stage.layer, tool(2, {150, 150}));
        // Same rest point as tool 2 on purpose: a touch there can be told apart only by whose turn
        // it is.
        row.add(stage.layer, tool(3, {150, 150}));
    }
};

TEST_F(SlideIn, OnlyTheToolWhoseTurnItIsAnswersAndALeavingToolStaysGone) {
    EXPECT_EQ(row.pick({150, 150}), 0);  // nobody's turn yet
    row.comeIn(2);
    EXPECT_EQ(row.current(), 2);
    stage.game.stepSeconds(0.25f);
    EXPECT_EQ(row.sprite(2)->getPosition(), Vec2(150, 150));
    EXPECT_GT(row.sprite(2)->getNumberOfRunningActions(), 0u);  // pulsing

    ASSERT_EQ(row.pick({150, 150}), 2);
    EXPECT_EQ(row.sprite(2)->getNumberOfRunningActions(), 0u);
    row.hold(2, {400, 400}, probe);
    // Tool and probe are each placed from the finger: (400 + 10, 400 + 20) and (400 - 30, 400 +
    // 40).
    EXPECT_EQ(row.sprite(2)->getPosition(), Vec2(410, 420));
    EXPECT_EQ(probe.sprite()->getPosition(), Vec2(370, 440));
    row.release(2);
    // Release puts the tool back at once; no frame is stepped in between.
    EXPECT_EQ(row.sprite(2)->getPosition(), Vec2(150, 150));

    row.hold(2, {400, 400}, probe);
    row.leave(2);
    row.comeIn(row.next(2));
    // One frame puts the leaving tool on its way, so the touch below hits it where it really is
    // and must still go unanswered.
    stage.game.step();
    const Vec2 onItsWay = row.sprite(2)->getPosition();
    EXPECT_EQ(row.pick(onItsWay), 0);
    stage.game.stepSeconds(0.25f);
    EXPECT_EQ(row.sprite(2)->getPosition(), Vec2(-300, 150));
    EXPECT_EQ(row.pick({150, 150}), 3);
    EXPECT_EQ(row.stage(2), ToolSlideIn::Stage::Gone);
    // Four picks were tried and two answered; a refused pick makes no sound.
    EXPECT_EQ(stage.game.audio()->playCount("tap.mp3"), 2);
}

TEST(DemoHand, ItFirstRestsAtTheBinThenDragsFromTheStartPointToTheBinEndlessly) {
    LevelKitStage stage;
    HintHand hand;
    const Vec2 bin{80, 110}, start{470, 100};
    hand.demo(stage.layer, 10, bin, bin, start, 0.2f);
    EXPECT_TRUE(hand.sprite()->isVisible());
    stage.game.stepSeconds(1.45f);  // the wait, the glide to where it is, most of the rest
    EXPECT_TRUE(hand.sprite()->isVisible());
    EXPECT_EQ(hand.sprite()->getPosition(), bin);
    stage.game.stepSeconds(0.3f);  // hidden, back at the start point, waiting
    EXPECT_FALSE(hand.sprite()->isVisible());
    EXPECT_EQ(hand.sprite()->getPosition(), start);
    stage.game.stepSeconds(0.65f);  // halfway along its drag
    EXPECT_TRUE(hand.sprite()->isVisible());
    // The midpoint is (80 + 470) / 2 = 275; the margin allows for where the frames happen to fall.
    EXPECT_NEAR(hand.sprite()->getPositionX(), (bin.x + start.x) / 2, 12);

    hand.cancel();
    EXPECT_FALSE(hand.sprite()->isVisible());
    EXPECT_EQ(hand.sprite()->getNumberOfRunningActions(), 0u);
}

}  // namespace

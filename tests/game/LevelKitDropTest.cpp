/*
 * Drops items into a bin and checks how they travel, when the bin counts them and when it reports
 * itself full, together with the helpers around it: the turning ring that marks a target and the
 * unseen probe that stands for a tool's tip. The bin is a back and a front picture with a gap in z
 * between them, so an item can sink behind one and before the other. Each test fills in a set of
 * values, builds the bin from it and then steps game time to look at the motion midway and at its
 * end. Sound, tag, count and the full callback are checked before any step, because they happen
 * within the drop call.
 */
#include <gtest/gtest.h>

#include "Classes/levels/first_five/BinDrop.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/TouchProbe.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/LevelKitStage.h"

using namespace engine;

namespace {

const Vec2 kBinAt{120, 400};
// 65 points above the bin's own position, which puts the start of the hop at its mouth.
const Vec2 kLanding{120, 465};

struct Drops : ::testing::Test {
    LevelKitStage stage;
    Sprite* back = stage.sprite("Main_d_Close.png", kBinAt, 0);
    Sprite* front = stage.sprite("Main_d_Open.png", kBinAt, 2);
    DropMarker ring;
    BinDrop bin;
    int full = 0;

    // The ring sits at (120, 460) in front of both bin pictures, z 4 against 0 and 2. The last
    // value is the seconds for one full turn.
    void SetUp() override { ring.build(stage.layer, 4, kBinAt + Vec2{0, 60}, 2); }
    // The bin pictures belong to the fixture, so they are filled in here and the values a test
    // passes need only describe the motion and the total. A test may call this again to rebuild
    // the bin with other values.
    void build(BinDrop::Values v) {
        v.bins = {back, front};
        bin.build(v, &ring);
        bin.onFull = [this] { ++full; };
    }
    Sprite* item(Vec2 at = {500, 300}) { return stage.sprite("MainSreen_dust_4.png", at, 3); }
};

// The classroom's way in: a hop at the bin's mouth, then sinking out of sight.
BinDrop::Values classroom(int total) {
    BinDrop::Values v;
    v.landing = kLanding;
    v.jumpSeconds = 0.2f;
    v.jumpHeight = 20;
    v.shrinkSeconds = 0.2f;
    v.sinkTo = Vec2{120, 372};
    // Must lie between the back picture's z of 0 and the front's 2, or the item would not vanish
    // into the bin.
    v.itemZ = 1;
    v.total = total;
    return v;
}

TEST_F(Drops, AnItemDroppedInHopsInSinksAwayIsMarkedDoneAndTheBinBouncesAndCounts) {
    build(classroom(2));
    Sprite* first = item();
    first->runAction(RepeatForever::create(RotateBy::create(1, 30)));  // its wobble, say
    ring.show();

    // The result tells whether this drop filled the bin: with a total of 2 the first gives false
    // and the second true.
    EXPECT_FALSE(bin.drop(first));
    EXPECT_EQ(stage.game.audio()->playCount("putdust.mp3"), 1);
    EXPECT_FALSE(ring.isShown());
    EXPECT_EQ(first->getTag(), DoneTag::kTag);
    EXPECT_EQ(first->getLocalZOrder(), 1);  // between the bin's back and front
    // The item is put at the landing point at once; the hop then starts and ends there, whatever
    // place it was let go at.
    EXPECT_EQ(first->getPosition(), kLanding);
    EXPECT_EQ(first->getNumberOfRunningActions(), 1u);  // its wobble is gone
    EXPECT_EQ(bin.count(), 1);
    EXPECT_EQ(full, 0);

    stage.game.stepSeconds(0.2f);
    EXPECT_NEAR(back->getScaleX(), 1.2f, 0.02f);
    EXPECT_NEAR(front->getScaleX(), 1.2f, 0.02f);
    EXPECT_EQ(back->getScaleY(), 1);
    // 0.5 s in all, enough for the 0.2 s hop and the 0.2 s shrink one after the other, and for the
    // bin's bounce to settle back to 1.
    stage.game.stepSeconds(0.3f);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getScaleX(), 0);
    EXPECT_EQ(first->getPosition(), Vec2(120, 372));
    EXPECT_EQ(back->getScaleX(), 1);

    // No step follows this drop, so onFull has to run inside the call and not after the animation.
    EXPECT_TRUE(bin.drop(item()));
    EXPECT_EQ(full, 1);
    EXPECT_EQ(bin.count(), 2);
}

TEST_F(Drops, EachLevelsWayIntoTheBinEndsAsItsValuesSay) {
    struct Case {
        const char* level;
        bool shrinkWithJump;
        // Left empty, the item keeps its size. That differs from 0, which shrinks it to nothing.
        std::optional<float> endScale;
        bool hideAfter;
        // Left empty, the drop leaves the item's tag alone, so it still reads as kInvalidTag and
        // not as done.
        std::optional<int> tag;
        float finalScale;
    } cases[] = {
        {"classroom", false, 0.0f, true, DoneTag::kTag, 0},
        {"river, net waste", true, 0.0f, false, DoneTag::kTag, 0},
        {"river, first waste", true, 0.0f, false, std::nullopt, 0},
        {"road, the heap into the bin", true, 0.8f, false, std::nullopt, 0.8f},
        {"road, a piece onto the heap", true, std::nullopt, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A total of 20 is far above the five drops made here, so no case fills the bin.
        BinDrop::Values v = classroom(20);
        v.shrinkWithJump = c.shrinkWithJump;
        v.jumpSeconds = 0.3f;
        // Without a sink target the item stays at the landing point, which lets one position check
        // serve all the cases.
        v.sinkTo.reset();
        v.endScale = c.endScale;
        v.hideAfter = c.hideAfter;
        v.tag = c.tag;
        build(v);
        Sprite* s = item();
        bin.drop(s);
        stage.game.stepSeconds(0.2f);
        EXPECT_GT(s->getPositionY(), kLanding.y);  // mid-hop
        // 0.75 s since the drop, past even the longest way in: a 0.3 s hop followed by a 0.2 s
        // shrink.
        stage.game.stepSeconds(0.55f);
        EXPECT_FLOAT_EQ(s->getScaleX(), c.finalScale);
        EXPECT_EQ(s->getPosition(), kLanding);  // the hop is in place
        EXPECT_EQ(s->isVisible(), !c.hideAfter);
        EXPECT_EQ(s->getTag(), c.tag.value_or(Node::kInvalidTag));
    }
}

TEST_F(Drops, TheRoadsHeapGoesInAsOneDropWithOneSoundAndOneBounce) {
    BinDrop::Values v = classroom(1);
    v.shrinkWithJump = true;
    v.endScale = 0.8f;
    v.hideAfter = false;
    build(v);
    std::vector<Sprite*> heap{item(), item(), item()};
    // A list of sprites counts as one drop whatever its length: three pieces against a total of 1
    // fill the bin exactly once.
    EXPECT_TRUE(bin.drop(heap));
    EXPECT_EQ(stage.game.audio()->playCount("putdust.mp3"), 1);
    EXPECT_EQ(bin.count(), 1);
    EXPECT_EQ(full, 1);
    // One running action means a single bounce; a bounce started for each piece would leave three
    // on the picture.
    EXPECT_EQ(back->getNumberOfRunningActions(), 1u);
    for (Sprite* piece : heap) {
        EXPECT_EQ(piece->getPosition(), kLanding);
        EXPECT_EQ(piece->getLocalZOrder(), 1);
    }
}

TEST_F(Drops, TheBinCatchesWhatOverlapsItsBackAndAMissGoesHomeAtOnceWobblingWhereAsked) {
    build(classroom(15));
    const Vec2 home{500, 300};
    Sprite* s = item(home);
    EXPECT_FALSE(bin.hits(s));
    s->setPosition(kBinAt + Vec2{60, 0});
    EXPECT_TRUE(bin.hits(s));

    s->setPosition({700, 500});
    // Static, so it needs no bin and cannot change a count. It moves the item without animation,
    // and the flag starts the wobble, which is the one action expected below.
    BinDrop::sendHome(s, home, true);
    EXPECT_EQ(s->getPosition(), home);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
    BinDrop::sendHome(front, kBinAt);  // a level whose items keep still
    EXPECT_EQ(front->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(bin.count(), 0);
}

TEST_F(Drops, TheRingTurnsWhileHiddenAndShowsOnlyOverATargetWithDirtLeft) {
    EXPECT_FALSE(ring.isShown());
    stage.game.stepSeconds(0.5f);
    // A turn takes 2 s, so 0.5 s gives a quarter, 90 degrees. It turns even though it is not
    // shown.
    EXPECT_NEAR(ring.sprite()->getRotation(), 90, 5);
    Sprite* dirt = item();
    dirt->setOpacity(0);
    ring.showOver(dirt);
    EXPECT_FALSE(ring.isShown());
    // The smallest opacity above 0 still counts as dirt left.
    dirt->setOpacity(1);
    ring.showOver(dirt);
    EXPECT_TRUE(ring.isShown());

    const Vec2 centre = ring.sprite()->getPosition();
    // reachedBy needs the rectangle to cover the ring's centre, while meets is content with
    // touching its box. A rectangle starting 20 points to the right therefore fails the first, and
    // one starting at 40 still passes the second.
    EXPECT_TRUE(ring.reachedBy({centre.x - 5, centre.y - 5, 10, 10}));
    EXPECT_FALSE(ring.reachedBy({centre.x + 20, centre.y, 10, 10}));
    EXPECT_TRUE(ring.meets({centre.x + 40, centre.y, 10, 10}));  // still on the ring's box
    EXPECT_FALSE(ring.meets({centre.x + 200, centre.y, 10, 10}));
}

TEST_F(Drops, ARingARubPutAwayComesBackAtThePicturesOwnSize) {
    ring.sprite()->setScale(0);  // as a finished target's group leaves it
    // renew and showAgain both restore the scale, but only showAgain also makes the ring visible.
    ring.renew();
    EXPECT_EQ(ring.sprite()->getScaleX(), 1);
    EXPECT_EQ(ring.sprite()->getScaleY(), 1);
    EXPECT_FALSE(ring.isShown());  // until the next pick shows it

    ring.sprite()->setScale(0);
    ring.showAgain();
    EXPECT_EQ(ring.sprite()->getScaleX(), 1);
    EXPECT_TRUE(ring.isShown());

    DropMarker unbuilt;  // a level whose ring picture failed to load
    unbuilt.showAgain();
    EXPECT_FALSE(unbuilt.isShown());
}

TEST_F(Drops, TheProbeFollowsTheFingerAtTheToolsOffsetUnseenAndStandsForItsTip) {
    TouchProbe probe;
    probe.build(stage.layer, {0, 0}, {"Brush_1.png", -50, true, 0});
    EXPECT_FALSE(probe.sprite()->isVisible());
    EXPECT_EQ(probe.sprite()->getLocalZOrder(), -50);

    Sprite* target = item({360, 60});
    // The probe goes to finger plus offset: 500 - 140 = 360 and 300 - 240 = 60, right on the
    // target.
    probe.follow({500, 300}, {-140, -240});
    EXPECT_EQ(probe.sprite()->getPosition(), Vec2(360, 60));
    EXPECT_TRUE(probe.meets(target));
    probe.follow({500, 300}, TouchProbe::fitted(-20, -140));
    EXPECT_EQ(probe.sprite()->getPosition(), Vec2(480, 160));  // fit is 1 at the design size
    EXPECT_FALSE(probe.meets(target));

    TouchProbe seenBehind;  // the river's: drawn, but under the background
    seenBehind.build(stage.layer, {10, 10}, {"Brush_1.png", -1, false, 1.5f});
    EXPECT_TRUE(seenBehind.sprite()->isVisible());
    EXPECT_EQ(seenBehind.sprite()->getScaleX(), 1.5f);
}

}  // namespace

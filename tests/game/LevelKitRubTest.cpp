/*
 * Drives RubClean with plain rectangles for the tool's box, then once through touches with a
 * ToolTray beside it. While the box is on a target, a rub lowers the sprite's opacity by a fixed
 * step; once the opacity is down to the threshold it drops to 0, the sprite is tagged and the
 * callbacks fire. The looping sound follows the contact, so the tests compare opacities, callback
 * tallies and recorded audio calls after the same moves. The fixture holds the stage, the RubClean
 * and the tallies, and a test has to call build before it moves anything.
 */
#include <gtest/gtest.h>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/RubClean.h"
#include "Classes/levels/first_five/ToolTray.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/LevelKitStage.h"

using namespace engine;

namespace {

const Vec2 kDirtAt{300, 300};
// Boxes for the tool: this one spans 290 to 310 both ways, centred on the dirt, and the next
// begins 300 units further out.
const Rect kOnDirt{290, 290, 20, 20};
const Rect kAwayFromDirt{600, 600, 20, 20};

struct Rubbing : ::testing::Test {
    LevelKitStage stage;
    RubClean rub;
    std::vector<Sprite*> cleaned;
    int allCleaned = 0;

    // Sprites made here share one position, so two of them lie under the tool together and the
    // order of the targets decides which is rubbed.
    Sprite* dirt(uint8_t opacity = 255) {
        Sprite* d = stage.sprite("MainSreen_dust_3.png", kDirtAt);
        d->setOpacity(opacity);
        return d;
    }
    // Building again replaces the targets, which lets one test run several tools through the same
    // object. The callbacks add to the fixture's tallies, so a test that builds in a loop has to
    // clear cleaned itself.
    void build(std::vector<RubClean::Target> targets, RubClean::Values values) {
        rub.build(std::move(targets), values);
        rub.onCleaned = [this](Sprite* s) { cleaned.push_back(s); };
        rub.onAllCleaned = [this] { ++allCleaned; };
    }
    // Counts starts over the whole test, stopped loops included, so a rise of one means the loop
    // was started anew.
    int rubLoops(const std::string& sound) const { return stage.game.audio()->playCount(sound); }
    // Id 0 stands for no sound; a nonzero id must also still be playing in the backend.
    bool soundOn() const { return rub.soundId() != 0 && stage.game.audio()->isPlaying(rub.soundId()); }
};

// Opacity is a byte, so a step past either end comes back in at the other: 1 - 2 gives 255, and
// 250 + 10 = 260 gives 4.
TEST(RubSteps, OpacityArithmeticWrapsAtEightBits) {
    struct Case {
        uint8_t from;
        int step;
        uint8_t down, up;
    } cases[] = {{255, 2, 253, 1}, {2, 2, 0, 4}, {1, 2, 255, 3}, {0, 1, 255, 1}, {250, 10, 240, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(RubClean::stepDown(c.from, c.step), c.down) << int(c.from) << " - " << c.step;
        EXPECT_EQ(RubClean::stepUp(c.from, c.step), c.up) << int(c.from) << " + " << c.step;
    }
}

// The number of rubs is (255 - threshold) / step: the mop takes (255 - 45) / 2 = 105, the duster
// (255 - 15) / 1 = 240. Landing exactly on the threshold already cleans.
TEST_F(Rubbing, EachToolsValuesCleanAtTheirThresholdAfterTheExactNumberOfRubs) {
    struct Case {
        const char* tool;
        RubClean::Values values;
        int rubs;  // from 255 to at or below the threshold
    } cases[] = {
        {"web tool", {2, 1, 25, "tool1.mp3"}, 115},
        {"towel", {2, 21, 25, "tool2.mp3"}, 115},
        {"mop", {2, 41, 45, "tool3.mp3"}, 105},
        {"duster", {1, 11, 15, "sc3_vata_stick.mp3"}, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Sprite* d = dirt();
        cleaned.clear();
        build({{d, nullptr}}, c.values);
        // Stops one rub short. For the towel that leaves 255 - 114 * 2 = 27, still above its 25.
        for (int i = 1; i < c.rubs; ++i) rub.move(kOnDirt);
        EXPECT_EQ(d->getOpacity(), 255 - (c.rubs - 1) * c.values.step);
        EXPECT_GT(d->getOpacity(), c.values.threshold);
        EXPECT_TRUE(cleaned.empty());

        rub.move(kOnDirt);
        EXPECT_EQ(d->getOpacity(), 0);
        EXPECT_EQ(d->getTag(), RubClean::kCleanedTag);
        ASSERT_EQ(cleaned.size(), 1u);
        EXPECT_EQ(cleaned[0], d);
        EXPECT_EQ(rub.cleanedCount(), 1);

        rub.move(kOnDirt);  // nothing left to rub: no second clean, no sound
        EXPECT_EQ(cleaned.size(), 1u);
        EXPECT_FALSE(rub.isSoundPlaying());
        // The next pass puts new dirt at the same place. The rub still lists this sprite until it
        // is built again, so it must not be moved in between.
        d->removeFromParent();
    }
}

TEST_F(Rubbing, TheLoopStartsOnceOnContactStopsOffTheDirtAndAtTheCleanAndStartsAgainOnTheNextContact) {
    Sprite* d = dirt();
    build({{d, nullptr}}, {2, 21, 25, "tool2.mp3"});

    rub.move(kAwayFromDirt);
    EXPECT_EQ(rubLoops("tool2.mp3"), 0);
    rub.move(kOnDirt);
    rub.move(kOnDirt);
    EXPECT_EQ(rubLoops("tool2.mp3"), 1);
    EXPECT_TRUE(soundOn());
    EXPECT_TRUE(stage.game.audio()->callsOf(AudioCall::Op::PlayEffect).back().loop);
    stage.game.stepSeconds(3);  // longer than the clip: it loops
    EXPECT_TRUE(soundOn());

    // Kept before the move, because leaving the dirt sets soundId() back to 0.
    const unsigned first = rub.soundId();
    rub.move(kAwayFromDirt);
    EXPECT_FALSE(stage.game.audio()->isPlaying(first));
    EXPECT_EQ(rub.soundId(), 0u);
    // Two rubs of 2 took 255 to 251.
    EXPECT_EQ(d->getOpacity(), 251);  // leaving the dirt does not rub it

    while (d->getOpacity() != 0) rub.move(kOnDirt);
    // The first contact and the return to the dirt make two starts; the many rubs in between add
    // none.
    EXPECT_EQ(rubLoops("tool2.mp3"), 2);
    EXPECT_FALSE(soundOn());
    EXPECT_FALSE(rub.isSoundPlaying());
}

// The second value is the lowest opacity that can still be rubbed: 40 is under the mop's 41,
// although it is also under the threshold of 45, so nothing is cleaned or reported.
TEST_F(Rubbing, DirtAlreadyBelowTheMinimumTakesNoRubAndNoSound) {
    Sprite* d = dirt(40);
    build({{d, nullptr}}, {2, 41, 45, "tool3.mp3"});
    rub.move(kOnDirt);
    EXPECT_EQ(d->getOpacity(), 40);
    EXPECT_EQ(rubLoops("tool3.mp3"), 0);
    EXPECT_TRUE(cleaned.empty());
}

TEST_F(Rubbing, ACleanEndsTheScanAndTheNextMoveRestartsTheSoundOnTheTargetStillUnderTheTool) {
    // One rub takes 27 to 25, the threshold, so the very first move cleans this target while the
    // other has not been touched.
    Sprite* almost = dirt(27);
    Sprite* full = dirt(255);
    DropMarker ringA, ringB;
    ringA.build(stage.layer, 4, kDirtAt, 2);
    ringB.build(stage.layer, 4, kDirtAt, 2);
    build({{almost, &ringA}, {full, &ringB}}, {2, 21, 25, "tool2.mp3"});
    rub.showMarkers();
    EXPECT_TRUE(ringA.isShown() && ringB.isShown());

    rub.move(kOnDirt);
    EXPECT_EQ(almost->getOpacity(), 0);
    EXPECT_EQ(full->getOpacity(), 255);  // the scan stopped at the clean
    EXPECT_FALSE(ringA.isShown());
    EXPECT_TRUE(ringB.isShown());
    EXPECT_FALSE(soundOn());
    EXPECT_EQ(allCleaned, 0);

    rub.move(kOnDirt);
    EXPECT_EQ(full->getOpacity(), 253);
    EXPECT_FALSE(ringB.isShown());
    // The clean ended the first loop, so this contact has to start a second.
    EXPECT_EQ(rubLoops("tool2.mp3"), 2);
    EXPECT_TRUE(soundOn());

    // Picked again later: only the dirty one gets its ring.
    rub.hideMarkers();
    rub.showMarkers();
    EXPECT_FALSE(ringA.isShown());
    EXPECT_TRUE(ringB.isShown());

    while (full->getOpacity() != 0) rub.move(kOnDirt);
    EXPECT_EQ(allCleaned, 1);
    EXPECT_EQ(rub.cleanedCount(), 2);
}

TEST_F(Rubbing, AToolThatHumsWhileHeldKeepsItsSoundThroughACleanUntilItIsStopped) {
    Sprite* a = dirt(27);
    Sprite* b = dirt(255);
    // The last value, true, makes the sound belong to holding the tool rather than to contact:
    // neither moving off the dirt nor a clean ends it, and rubbing does not start a second loop.
    build({{a, nullptr}, {b, nullptr}}, {2, 21, 25, "tool4.mp3", true});
    rub.startSound();
    rub.move(kAwayFromDirt);
    EXPECT_TRUE(soundOn());
    // rub hands back the sprite it has just cleaned, here on the step from 27 to 25.
    EXPECT_EQ(rub.rub(kOnDirt), a);
    EXPECT_TRUE(soundOn());
    EXPECT_EQ(rubLoops("tool4.mp3"), 1);
    rub.stopSound();
    EXPECT_FALSE(soundOn());
}

// Through the touches, as a level wires it: pick the tool, rub, let go.
TEST_F(Rubbing, LettingGoMidStrokeStopsTheSoundKeepsTheDirtAsRubbedAndSendsTheToolHome) {
    Sprite* d = dirt();
    DropMarker ring;
    ring.build(stage.layer, 4, kDirtAt, 2);
    build({{d, &ring}}, {2, 21, 25, "tool2.mp3"});
    ToolTray tray;
    const Vec2 home{900, 500};
    Sprite* thumb = stage.sprite("Soundon.png", home);
    Sprite* tool = stage.sprite("Setting.png", home, 50);
    tray.build(
        nullptr, {{thumb, tool, home}},
        {{1, 1}, ThumbPick::allOf({ThumbPick::reads(Opacity::kMark.armed), ThumbPick::running(1)}), {1, 1}, 50, 0.1f});
    tray.arm(1, 0, 0);
    stage.game.step();

    // These handlers refer to locals of the test, so touches may be sent only while its body runs.
    stage.began = [&](Vec2 p) {
        if (tray.pick(p)) rub.showMarkers();
    };
    stage.moved = [&](Vec2 p) {
        tray.hold(p);
        if (tray.held()) rub.move(tray.tool(tray.held()).tool->getBoundingBox());
    };
    stage.ended = [&](Vec2) {
        // Checked first because release sets held() to 0, and a touch that picked nothing has
        // nothing to stop.
        if (!tray.held()) return;
        rub.stopSound();
        rub.hideMarkers();
        tray.release();
    };

    stage.game.touchBegin(home);
    ASSERT_EQ(tray.held(), 1);
    EXPECT_TRUE(ring.isShown());
    stage.game.touchMove({600, 650});
    EXPECT_EQ(rubLoops("tool2.mp3"), 0);
    // Five moves, from x 300 to 304, stay on the dirt and rub once each: 255 - 5 * 2 = 245.
    for (int i = 0; i < 5; ++i) stage.game.touchMove(kDirtAt + Vec2{float(i), 0});
    EXPECT_FALSE(ring.isShown());
    EXPECT_EQ(d->getOpacity(), 245);
    EXPECT_TRUE(soundOn());
    const unsigned loop = rub.soundId();

    stage.game.touchEnd(kDirtAt);
    EXPECT_FALSE(stage.game.audio()->isPlaying(loop));
    EXPECT_EQ(d->getOpacity(), 245);
    EXPECT_EQ(tray.held(), 0);
    // Longer than the tray's 0.1 s flight home, after which the tool is hidden by scale 0.
    stage.game.stepSeconds(0.15f);
    EXPECT_EQ(tool->getPosition(), home);
    EXPECT_EQ(tool->getScaleX(), 0);

    // The next stroke over the dirt starts the loop again.
    stage.game.touchBegin(home);
    stage.game.touchMove(kDirtAt);
    EXPECT_EQ(rubLoops("tool2.mp3"), 2);
}

}  // namespace

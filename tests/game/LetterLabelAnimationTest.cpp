/*
 * Plays the ready-made letter animations of CCLabelBMFontAnimated in a driven game and reads the
 * letter sprites back. A label is put in the scene and its letters' resting places are noted
 * before an animation starts, so later positions can be judged as offsets from home. The canned
 * animations share one table that looks at the letters right after the call, part way and at the
 * end; the single letter, the zero scale and the vortex have tests of their own. Game time moves
 * only when the driver steps, so a check made straight after a call sees the set-up alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Classes/CCLabelBMFontAnimated.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

constexpr float kW = 1024, kH = 768;  // the driver's window
// Five characters, four letters: the space is passed over, the gaps of the
// spread forms are counted over all five (0.4 s over four gaps here).
const char* const kText = "AB CD";
// Index 2, the space, is left out because getLetter gives null for it and the checks below
// dereference what they get.
const int kInked[] = {0, 1, 3, 4};

// The label under test and where its letters rest.
struct Probe {
    // A counted reference, so that the label can still be read after it has left its parent, as
    // the fly past does at its end.
    RefPtr<CCLabelBMFontAnimated> label;
    // One entry for each character, the space included, so that home[i] belongs to letter i.
    std::vector<Vec2> home;

    Sprite* at(int i) const { return label->getLetter(i); }
    float width() const { return label->getContentSize().width; }
};

// The tolerance holds for each axis by itself, not for the distance between the two points.
void expectNear(const Vec2& got, const Vec2& want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

// The end state most animations share. The ASSERT leaves only this function: a label that has lost
// its parent skips the letter checks, but the calling test goes on.
void expectAtRest(const Probe& p) {
    ASSERT_NE(p.label->getParent(), nullptr);
    for (int i : kInked) {
        const std::string what = "letter " + std::to_string(i);
        expectNear(p.at(i)->getPosition(), p.home[i], 0.01f, what);
        EXPECT_FLOAT_EQ(p.at(i)->getScale(), 1) << what;
        EXPECT_EQ(p.at(i)->getOpacity(), 255) << what;
        EXPECT_EQ(p.at(i)->getColor(), Color3B::WHITE) << what;
        EXPECT_EQ(p.at(i)->getLocalZOrder(), 0) << what;
        // A letter can be at home and still have an action that would move it a frame later, so
        // the count must be zero as well.
        EXPECT_EQ(p.at(i)->getNumberOfRunningActions(), 0u) << what;
    }
}

struct LetterAnimations : ::testing::Test {
    GameDriver game;

    Probe place(const std::string& text = kText) {
        Probe p;
        p.label = CCLabelBMFontAnimated::createWithBMFont("letter_font.fnt", text);
        // Without a label there are no letters to measure. The caller must test label before it
        // uses at() or width().
        if (!p.label) return p;
        p.label->setPosition(512, 384);
        game.runningScene()->addChild(p.label.get(), 5);
        // Must come before any animation is started, since the set-up of many of them moves the
        // letters at once. The space adds a zero point that keeps the indices in step.
        for (int i = 0; i < p.label->numLetters(); ++i) p.home.push_back(p.at(i) ? p.at(i)->getPosition() : Vec2{});
        return p;
    }
};

// One row of the table. Both times count from the start of the animation, so endTime has to be
// later than midTime. A row that gives no atEnd is checked with expectAtRest.
struct Canned {
    const char* name;
    std::function<void(CCLabelBMFontAnimated*)> start;
    std::function<void(const Probe&)> atStart;
    float midTime;
    std::function<void(const Probe&)> atMid;
    float endTime;
    std::function<void(const Probe&)> atEnd = expectAtRest;
};

// Every inked letter must be off its home by the same offset; an empty offset asks that they all
// sit at home.
void offBy(const Probe& p, const Vec2& offset) {
    for (int i : kInked) expectNear(p.at(i)->getPosition(), p.home[i] + offset, 0.01f, "letter " + std::to_string(i));
}
void scaledTo(const Probe& p, float scale) {
    for (int i : kInked) EXPECT_FLOAT_EQ(p.at(i)->getScale(), scale) << "letter " << i;
}
// The first letter to move has left its offset; the last has not.
std::function<void(const Probe&)> moving(int early, int late, Vec2 offset) {
    // Captures by value, because the check runs long after the arguments of moving() are gone.
    return [=](const Probe& p) {
        const Vec2 e = p.at(early)->getPosition() - p.home[early];
        // Adding both axes lets one test serve sideways and vertical flights. With an offset of
        // (-1024, 0) the early letter must have come within 512 of its home.
        EXPECT_LT(std::fabs(e.x) + std::fabs(e.y), 0.5f * (std::fabs(offset.x) + std::fabs(offset.y)));
        expectNear(p.at(late)->getPosition(), p.home[late] + offset, 0.01f, "late letter");
    };
}

TEST_F(LetterAnimations, EachCannedAnimationSetsUpRunsAndComesToRest) {
    // Where 0.4 s is spread over the four gaps, letters start 0.1 s apart and the last one at 0.4
    // s. A middle time below that finds the first letter under way and the last still in its
    // set-up.
    const std::vector<Canned> cases = {
        {"typewriter", [](CCLabelBMFontAnimated* l) { l->animateInTypewriter(0.4f); },
         [](const Probe& p) { scaledTo(p, 0); }, 0.15f,
         [](const Probe& p) {
             EXPECT_FLOAT_EQ(p.at(0)->getScale(), 1);
             EXPECT_FLOAT_EQ(p.at(4)->getScale(), 0);
         },
         0.5f},
        {"swell in", [](CCLabelBMFontAnimated* l) { l->animateInSwell(0.4f); }, [](const Probe& p) { scaledTo(p, 0); },
         0.22f,
         [](const Probe& p) {
             EXPECT_NEAR(p.at(0)->getScale(), 1.5f, 0.05f);
             EXPECT_FLOAT_EQ(p.at(4)->getScale(), 0);
         },
         0.9f},
        {"swell", [](CCLabelBMFontAnimated* l) { l->animateSwell(0.4f); }, [](const Probe& p) { scaledTo(p, 1); },
         0.22f,
         [](const Probe& p) {
             EXPECT_NEAR(p.at(0)->getScale(), 1.5f, 0.05f);
             // The letter that waits is at full size here, while the swell in keeps it at zero.
             // That is the difference between the two forms.
             EXPECT_FLOAT_EQ(p.at(4)->getScale(), 1);
         },
         0.9f},
        {"fly in from the left", [](CCLabelBMFontAnimated* l) { l->animateInFlyInFromLeft(0.4f); },
         [](const Probe& p) {
             offBy(p, {-kW, 0});
         },
         0.3f, moving(0, 4, {-kW, 0}), 1.5f},
        {"fly in from the right", [](CCLabelBMFontAnimated* l) { l->animateInFlyInFromRight(0.4f); },
         [](const Probe& p) {
             offBy(p, {kW, 0});
         },
         0.3f, moving(4, 0, {kW, 0}), 1.5f},
        {"fly in from the top", [](CCLabelBMFontAnimated* l) { l->animateInFlyInFromTop(0.4f); },
         [](const Probe& p) {
             offBy(p, {0, kH});
         },
         0.3f, moving(0, 4, {0, kH}), 1.5f},
        {"fly in from the bottom", [](CCLabelBMFontAnimated* l) { l->animateInFlyInFromBottom(0.4f); },
         [](const Probe& p) {
             offBy(p, {0, -kH});
         },
         0.3f, moving(0, 4, {0, -kH}), 1.5f},
        {"drop from the top", [](CCLabelBMFontAnimated* l) { l->animateInDropFromTop(0.4f); },
         [](const Probe& p) {
             offBy(p, {0, kH});
         },
         0.5f,
         [](const Probe& p) {
             // Half way down a bounce is still well up, where an exponential
             // ease would have all but landed.
             const float up = p.at(0)->getPositionY() - p.home[0].y;
             EXPECT_GT(up, 100);
             EXPECT_LT(up, 300);
         },
         1.5f},
        {"reveal from the left", [](CCLabelBMFontAnimated* l) { l->animateInRevealFromLeft(0.4f); },
         [](const Probe& p) {
             // The first letter is shown from the start and raised to order 10, above the others,
             // which wait unseen at its x but at their own heights.
             EXPECT_EQ(p.at(0)->getOpacity(), 255);
             EXPECT_EQ(p.at(0)->getLocalZOrder(), 10);
             for (int i : {1, 3, 4}) {
                 EXPECT_EQ(p.at(i)->getOpacity(), 0) << i;
                 expectNear(p.at(i)->getPosition(), {p.home[0].x, p.home[i].y}, 0.01f, "under the first");
             }
         },
         0.2f,
         [](const Probe& p) {
             EXPECT_GT(p.at(4)->getOpacity(), 0);
             EXPECT_GT(p.at(4)->getPositionX(), p.home[0].x);
             // Still raised while the others slide out; expectAtRest then wants order 0 again.
             EXPECT_EQ(p.at(0)->getLocalZOrder(), 10);
         },
         0.5f},
        {"jump", [](CCLabelBMFontAnimated* l) { l->animateJump(0.4f, 30); }, [](const Probe& p) { offBy(p, {}); },
         0.25f,
         [](const Probe& p) {
             // The jump is asked to go 30 high, so more than 20 shows the letter near its top,
             // while the last letter has not left the ground.
             EXPECT_GT(p.at(0)->getPositionY(), p.home[0].y + 20);
             EXPECT_FLOAT_EQ(p.at(4)->getPositionY(), p.home[4].y);
         },
         1.0f},
        {"elastic stretch", [](CCLabelBMFontAnimated* l) { l->animateStretchElastic(0.3f, 0.5f, 2); },
         [](const Probe& p) { offBy(p, {}); }, 0.3f,
         [](const Probe& p) {
             for (int i : kInked) {
                 // Stretching by 2 about the middle, written short. With a width of 100 and a home
                 // at 80, (80 - 25) * 2 gives 110, which is the middle, 50, plus twice the
                 // distance of 30.
                 const float stretched = (p.home[i].x - p.width() / 4) * 2;
                 // The elastic motion need not be exactly on its mark at this moment, so a tenth
                 // of the letter's travel is allowed. The extra half point covers a letter near
                 // the middle, which hardly travels.
                 EXPECT_NEAR(p.at(i)->getPositionX(), stretched, 0.1f * std::fabs(stretched - p.home[i].x) + 0.5f) << i;
             }
         },
         0.85f},
        {"spin in", [](CCLabelBMFontAnimated* l) { l->animateInSpin(0.5f, 2); },
         [](const Probe& p) {
             // The letters start unseen in one column at the middle of the label, each at its own
             // height.
             for (int i : kInked) {
                 EXPECT_EQ(p.at(i)->getOpacity(), 0) << i;
                 expectNear(p.at(i)->getPosition(), {p.width() / 2, p.home[i].y}, 0.01f, "at the centre");
             }
         },
         0.25f, [](const Probe& p) { EXPECT_GT(p.label->getRotation(), 0); }, 0.6f,
         [](const Probe& p) {
             for (int i : kInked) {
                 expectNear(p.at(i)->getPosition(), p.home[i], 0.01f, "home");
                 EXPECT_EQ(p.at(i)->getOpacity(), 255) << i;
                 // Two spins are 720 degrees. The label turns one way and each letter the other,
                 // so the two cancel and the letters stay upright. Neither is set back to 0, which
                 // is why this row has its own end check.
                 EXPECT_FLOAT_EQ(p.at(i)->getRotation(), -720) << i;
             }
             EXPECT_FLOAT_EQ(p.label->getRotation(), 720);
         }},
        {"rainbow", [](CCLabelBMFontAnimated* l) { l->animateRainbow(0.4f); },
         [](const Probe& p) { EXPECT_EQ(p.at(0)->getColor(), Color3B::WHITE); }, 0.22f,
         [](const Probe& p) {
             // Just past red, on the way to orange; the last still white.
             const Color3B c = p.at(0)->getColor();
             EXPECT_EQ(c.r, 255);
             EXPECT_LT(c.g, 40);
             EXPECT_LT(c.b, 40);
             EXPECT_EQ(p.at(4)->getColor(), Color3B::WHITE);
         },
         2.1f},
        {"fly past", [](CCLabelBMFontAnimated* l) { l->flyPastAndRemove(); },
         [](const Probe& p) {
             // Set up like the fly in from the left, but the last letter leads: moving(4, 0) wants
             // letter 4 near home while letter 0 still waits outside.
             offBy(p, {-kW, 0});
         },
         0.3f, moving(4, 0, {-kW, 0}), 2.7f,
         [](const Probe& p) {
             // The label has removed itself by now, and only the reference in the Probe keeps it
             // readable.
             EXPECT_EQ(p.label->getParent(), nullptr);
             offBy(p, {kW, 0});  // right across and out the other side
             scaledTo(p, 1);
         }},
    };
    for (const Canned& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new label, so no scale, colour or offset is carried over from the row
        // before.
        Probe p = place();
        ASSERT_TRUE(p.label);
        c.start(p.label.get());
        c.atStart(p);
        game.stepSeconds(c.midTime);
        c.atMid(p);
        // Only the rest of the time is stepped: the typewriter has run 0.15 s, so 0.35 s more
        // brings it to 0.5 s.
        game.stepSeconds(c.endTime - c.midTime);
        c.atEnd(p);
        p.label->removeFromParent();
    }
}

TEST_F(LetterAnimations, ASingleLetterKeepsTheSetUpOfTheSpreadFormsAndJumpsAtOnce) {
    const char* spread =
        "CCLabelBMFontAnimated - runActionOnAllSpritesSequentially() requires at least 2 children to operate";
    const char* reversed =
        "CCLabelBMFontAnimated - runActionOnAllSpritesSequentiallyReverse() requires at least 2 children to operate";
    Probe typed = place("A");
    ASSERT_TRUE(typed.label);
    // The typewriter uses the forward form and the fly in from the right the reverse one. Neither
    // message contains the other, so each check tells which form was called.
    typed.label->animateInTypewriter(0.4f);
    EXPECT_TRUE(game.logged(spread));
    Probe flown = place("A");
    flown.label->animateInFlyInFromRight(0.4f);
    EXPECT_TRUE(game.logged(reversed));
    game.stepSeconds(1.5f);
    // The set-up was done before the refusal and nothing undoes it: the typed letter stays at
    // scale 0 and the flown one 1024 to the right.
    EXPECT_FLOAT_EQ(typed.at(0)->getScale(), 0);
    EXPECT_FLOAT_EQ(flown.at(0)->getPositionX(), flown.home[0].x + kW);

    // With nobody to wait for, the jump starts at once instead of waiting a
    // duration divided by no gaps.
    Probe jumper = place("A");
    jumper.label->animateJump(0.4f, 30);
    game.stepSeconds(0.25f);
    EXPECT_GT(jumper.at(0)->getPositionY(), jumper.home[0].y + 20);
    // 0.6 s after the start the letter is down again. The five-character jump in the table has 1.0
    // s, as its last letter starts 0.4 s later.
    game.stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(jumper.at(0)->getPositionY(), jumper.home[0].y);
}

TEST_F(LetterAnimations, ALabelScaledToNothingStillFliesItsLettersHome) {
    Probe p = place();
    // An offset divided by this scale would be infinite or not a number, and a letter put there
    // could not be brought back by adding to its position.
    p.label->setScale(0);
    p.label->animateInFlyInFromLeft(0.4f);
    // Checked before a frame runs, so that a bad starting point is caught even if the flight would
    // later end at home.
    for (int i : kInked) EXPECT_TRUE(std::isfinite(p.at(i)->getPositionX())) << i;
    game.stepSeconds(1.5f);
    offBy(p, {});
}

// Finds the copies by type among the direct children, so any other animated label in the scene
// would count as part of the trail. The pointers are borrowed from the scene; ask again after
// stepping, when copies may be gone.
std::vector<CCLabelBMFontAnimated*> trailOf(Scene* scene, const CCLabelBMFontAnimated* label) {
    std::vector<CCLabelBMFontAnimated*> copies;
    for (Node* n : scene->getChildren())
        if (auto* l = dynamic_cast<CCLabelBMFontAnimated*>(n); l && l != label) copies.push_back(l);
    return copies;
}

TEST_F(LetterAnimations, VortexFadesInCirclesEachLetterAroundTheCentreAndLeavesATrailThatGoes) {
    Probe p = place();
    // Starts unseen, so that the full opacity read below can only come from the vortex.
    p.label->setOpacity(0);
    p.label->animateInVortex(0.4f, 2);

    std::vector<CCLabelBMFontAnimated*> trail = trailOf(game.runningScene(), p.label.get());
    ASSERT_EQ(trail.size(), 3u);
    // A hundred divided by 1, 2 and 3 in whole numbers: 100, 50 and 33.
    const uint8_t opacities[] = {100, 50, 33};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(trail[k]->getOpacity(), opacities[k]);
        EXPECT_EQ(trail[k]->getString(), kText);
        EXPECT_EQ(trail[k]->getPosition(), p.label->getPosition());
        EXPECT_EQ(trail[k]->getLocalZOrder(), p.label->getLocalZOrder());
    }

    // Each letter keeps to a ring about its own distance from the centre.
    const Vec2 centre{p.width() / 2, p.home[1].y};
    const float r = std::fabs(p.home[1].x - centre.x);
    // The limits below are fractions of r and would mean little for a letter sitting almost on the
    // centre.
    ASSERT_GT(r, 5);
    float farthestOff = 0;
    for (int f = 0; f < 84; ++f) {  // 1.4 s: every letter's loops are over
        game.step();
        const Vec2 d = p.at(1)->getPosition() - centre;
        const float dist = std::sqrt(d.x * d.x + d.y * d.y);
        EXPECT_GT(dist, 0.65f * r) << "frame " << f;
        EXPECT_LT(dist, 1.2f * r) << "frame " << f;
        const Vec2 off = p.at(1)->getPosition() - p.home[1];
        farthestOff = std::max(farthestOff, std::sqrt(off.x * off.x + off.y * off.y));
        // Frame 7 is the eighth step, about 0.13 s in and just past a quarter of 0.4 s.
        if (f == 7) {
            EXPECT_EQ(p.label->getOpacity(), 255);  // a quarter of the duration
        }
    }
    // The opposite point of the ring is 2r from home, so 1.8r cannot be reached by swaying on the
    // near side.
    EXPECT_GT(farthestOff, 1.8f * r);  // it went round to the far side

    EXPECT_TRUE(trailOf(game.runningScene(), p.label.get()).empty());  // gone after three durations
    ASSERT_NE(p.label->getParent(), nullptr);
    for (int i : kInked) {
        expectNear(p.at(i)->getPosition(), p.home[i], 0.05f, "letter " + std::to_string(i));
        EXPECT_EQ(p.at(i)->getNumberOfRunningActions(), 0u) << i;
    }
}

TEST_F(LetterAnimations, VortexLoopCountsFollowTheLettersPlace) {
    // One spin: even letters make no loop, odd ones one, odd multiples of
    // three two.
    Probe p = place("ABCDEFG");
    p.label->animateInVortex(0.4f, 1);
    // Only whether a letter circles is read here, so letter 3, with two loops, counts the same as
    // letters 1 and 5.
    const bool circles[] = {false, true, false, true, false, true, false};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p.at(i)->getNumberOfRunningActions() > 0, circles[i]) << i;
}

TEST_F(LetterAnimations, VortexWithoutAParentOrABitmapFontHasNoTrail) {
    Probe loose;
    loose.label = CCLabelBMFontAnimated::createWithBMFont("letter_font.fnt", kText);
    ASSERT_TRUE(loose.label);
    const size_t before = game.runningScene()->getChildrenCount();
    // With no parent there is nowhere to put copies, so the scene must not gain a child.
    loose.label->animateInVortex(0.4f, 2);
    EXPECT_EQ(game.runningScene()->getChildrenCount(), before);

    RefPtr<CCLabelBMFontAnimated> ttf(CCLabelBMFontAnimated::createWithTTF(kText, "arial.ttf", 25));
    ASSERT_TRUE(ttf);
    game.runningScene()->addChild(ttf.get());
    ttf->animateInVortex(0.4f, 2);
    // The one child more is the label itself. Its letters do circle; only the trail is left out.
    EXPECT_EQ(game.runningScene()->getChildrenCount(), before + 1);
    EXPECT_GT(ttf->getLetter(1)->getNumberOfRunningActions(), 0u);

    // Once it joins a scene the loose label still circles and comes home.
    game.runningScene()->addChild(loose.label.get());
    // The vortex has been asked for but no frame has run since the label joined the scene, so the
    // letter is still in its place.
    const Vec2 home = loose.label->getLetter(1)->getPosition();
    game.stepSeconds(0.5f);
    EXPECT_NE(loose.label->getLetter(1)->getPosition(), home);
    game.stepSeconds(1.0f);
    expectNear(loose.label->getLetter(1)->getPosition(), home, 0.05f, "home");
}

}  // namespace

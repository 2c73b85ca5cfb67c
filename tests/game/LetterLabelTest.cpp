/*
 * Checks the basic letter operations of CCLabelBMFontAnimated: creation, setters for one or all
 * letters, and actions run at once or in sequence. A label is placed in the driver's scene,
 * called, and then judged by its sprites, its log messages and the moment its callback runs. The
 * log is cleared just before a call whose messages matter, so that older lines cannot satisfy or
 * spoil a check. Actions are judged only after the driver has stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/CCLabelBMFontAnimated.h"
#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

struct LetterLabel : ::testing::Test {
    GameDriver game;

    // A bitmap label in the middle of the running scene.
    CCLabelBMFontAnimated* place(const std::string& text) {
        CCLabelBMFontAnimated* label = CCLabelBMFontAnimated::createWithBMFont("letter_font.fnt", text);
        if (!label) return nullptr;
        label->setPosition(512, 384);
        game.runningScene()->addChild(label, 5);
        return label;
    }
};

TEST_F(LetterLabel, BothFormsGiveOneSpritePerInkedLetterAndNothingWithoutTheirFont) {
    CCLabelBMFontAnimated* bitmap = place("AB C");
    ASSERT_NE(bitmap, nullptr);
    // The space counts as a letter here although it has no sprite, so indices follow the text.
    EXPECT_EQ(bitmap->numLetters(), 4);
    EXPECT_NE(bitmap->getLetter(0), nullptr);
    EXPECT_EQ(bitmap->getLetter(2), nullptr);  // the space
    EXPECT_NE(bitmap->getLetter(3), nullptr);

    CCLabelBMFontAnimated* ttf =
        CCLabelBMFontAnimated::createWithTTF("Hi", "arial.ttf", 20, {400, 0}, TextHAlignment::CENTER);
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->numLetters(), 2);
    EXPECT_NE(ttf->getLetter(1), nullptr);
    // The width is the one asked for, not that of the two letters.
    EXPECT_FLOAT_EQ(ttf->getContentSize().width, 400);
    EXPECT_EQ(ttf->getHorizontalAlignment(), TextHAlignment::CENTER);

    // The driver's strict mode must be told of these names before the label asks for them.
    game.strict()->allow("no_such_font.fnt");
    game.strict()->allow("no_such_font.ttf");
    EXPECT_EQ(CCLabelBMFontAnimated::createWithBMFont("no_such_font.fnt", "AB"), nullptr);
    EXPECT_EQ(CCLabelBMFontAnimated::createWithTTF("AB", "no_such_font.ttf", 20), nullptr);
}

TEST_F(LetterLabel, OneLetterSettersRefuseIndicesOutsideTheTextWithTheirMessage) {
    CCLabelBMFontAnimated* label = place("AB");
    ASSERT_NE(label, nullptr);
    struct Case {
        const char* message;
        std::function<void(int)> set;
    };
    // Each setter would leave a visible 3 behind if it touched a letter after all; the loop at the
    // end looks for that.
    const std::vector<Case> cases = {
        {"CCLabelBMFontAnimated - Could not set character sprite scale, index out of bounds",
         [&](int i) { label->setCharScale(i, 3); }},
        {"CCLabelBMFontAnimated - Could not set character sprite opacity, index out of bounds",
         [&](int i) { label->setCharOpacity(i, 3); }},
        {"CCLabelBMFontAnimated - Could not set character sprite rotation, index out of bounds",
         [&](int i) { label->setCharRotation(i, 3); }},
        {"CCLabelBMFontAnimated::runActionOnSpriteAtIndex - index out of bounds",
         [&](int i) { label->runActionOnSpriteAtIndex(i, ScaleTo::create(0, 3)); }},
    };
    for (const Case& c : cases) {
        // The nearest indices on either side of the text: for "AB" the valid ones are 0 and 1.
        for (int index : {-1, 2}) {
            SCOPED_TRACE(std::string(c.message) + " at " + std::to_string(index));
            game.clearLog();
            c.set(index);
            EXPECT_TRUE(game.logged(c.message));
        }
    }
    // The refused action needs a frame to show: a ScaleTo of no duration would have set the scale
    // to 3 in this step.
    game.step();
    for (int i = 0; i < 2; ++i) {
        Sprite* letter = label->getLetter(i);
        EXPECT_FLOAT_EQ(letter->getScale(), 1);
        EXPECT_EQ(letter->getOpacity(), 255);
        EXPECT_FLOAT_EQ(letter->getRotation(), 0);
    }
}

TEST_F(LetterLabel, OpacityIsTruncatedToAWholeValueWithinTheByte) {
    CCLabelBMFontAnimated* label = place("AB");
    ASSERT_NE(label, nullptr);
    // The fraction is dropped, not rounded, and values outside the byte stop at its ends. Wrapping
    // round would turn 300 into 44 and -4 into 252.
    const std::vector<std::pair<float, int>> cases = {{127.9f, 127}, {0.99f, 0}, {255, 255}, {300, 255}, {-4, 0}};
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE(given);
        label->setCharOpacity(1, given);
        EXPECT_EQ(label->getLetter(1)->getOpacity(), expected);
        label->setAllCharsOpacity(given);
        // Letter 0 is read for the all-letters form because the call for one letter only touched
        // letter 1.
        EXPECT_EQ(label->getLetter(0)->getOpacity(), expected);
    }
}

TEST_F(LetterLabel, AnInkedLetterTakesItsSettingsAndASpaceIsPassedOverQuietly) {
    CCLabelBMFontAnimated* label = place("A B");
    ASSERT_NE(label, nullptr);
    // Taken before the offset is applied, as the last checks compare against them.
    const Vec2 a = label->getLetter(0)->getPosition();
    const Vec2 b = label->getLetter(2)->getPosition();
    game.clearLog();

    label->setCharScale(1, 2);  // the space: in range, nothing to change
    label->setCharRotation(2, 45);
    label->setAllCharsScale(0.5f);
    label->offsetAllCharsPositionBy({10, -4});
    // In range but without a sprite is not an error, unlike an index outside the text, which logs
    // a message.
    EXPECT_TRUE(game.logLines().empty());

    EXPECT_FLOAT_EQ(label->getLetter(2)->getRotation(), 45);
    EXPECT_FLOAT_EQ(label->getLetter(0)->getRotation(), 0);
    // The scale of 2 meant for the space went nowhere, and the later call for all letters reached
    // both inked ones.
    for (Sprite* letter : {label->getLetter(0), label->getLetter(2)}) EXPECT_FLOAT_EQ(letter->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(label->getLetter(0)->getPositionX(), a.x + 10);
    EXPECT_FLOAT_EQ(label->getLetter(2)->getPositionY(), b.y - 4);
}

TEST_F(LetterLabel, ALetterRunsTheVeryActionGivenToIt) {
    CCLabelBMFontAnimated* label = place("AB");
    ASSERT_NE(label, nullptr);
    RefPtr<Action> action(ScaleTo::create(0.1f, 2));
    label->runActionOnSpriteAtIndex(1, action.get());
    // A copy would leave the given action without this target. The reference above keeps the
    // action readable for the check.
    EXPECT_EQ(action->getTarget(), label->getLetter(1));
    EXPECT_EQ(label->getLetter(0)->getNumberOfRunningActions(), 0u);
    game.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(label->getLetter(1)->getScale(), 2);
}

TEST_F(LetterLabel, AllAtOnceCallsBackThenLeavesItsParentWhenTheLastLetterIsDone) {
    // The trailing space has no sprite: the last inked letter carries the end.
    CCLabelBMFontAnimated* label = place("ABC ");
    ASSERT_NE(label, nullptr);
    // The label removes itself at the end, and without this reference the checks after that would
    // read a dead object.
    RefPtr<CCLabelBMFontAnimated> held(label);
    int calls = 0;
    bool parentedDuringCall = false;
    label->runActionOnAllSprites(ScaleTo::create(0.5f, 2), true, [&] {
        ++calls;
        // Noted inside the callback, since the order matters: the callback comes first, while the
        // label is still in the scene, and the removal after it.
        parentedDuringCall = label->getParent() != nullptr;
    });

    game.stepSeconds(0.45f);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(label->getParent(), nullptr);
    // After 0.45 s of 0.5 s the scale has gone from 1 to 1 + 0.9 = 1.9.
    EXPECT_NEAR(label->getLetter(0)->getScale(), 1.9f, 0.05f);  // each letter its own copy, all at once
    EXPECT_NEAR(label->getLetter(2)->getScale(), 1.9f, 0.05f);

    game.stepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(parentedDuringCall);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_FLOAT_EQ(label->getLetter(2)->getScale(), 2);
}

TEST_F(LetterLabel, SequentialStartsAreSpreadFromFirstToLastAndReverseFromLastToFirst) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse" : "forwards");
        CCLabelBMFontAnimated* label = place("ABCD");
        ASSERT_NE(label, nullptr);
        // Frame numbers, so that the end and the last start compare exactly.
        std::vector<int> started(4, -1);
        // Declared outside the loop because the callback reads the frame number at the moment it
        // is called.
        int frame = 0, doneIn = -1;
        auto onDone = [&] { doneIn = frame; };
        if (reverse)
            label->runActionOnAllSpritesSequentiallyReverse(ScaleTo::create(0, 2), 0.3f, false, onDone);
        else
            label->runActionOnAllSpritesSequentially(ScaleTo::create(0, 2), 0.3f, false, onDone);
        // Enough frames for the whole 0.3 s spread and the last start. An action of no duration
        // puts a letter at exactly 2 in the frame it starts, so the first sight of 2 is its start.
        for (frame = 0; frame < 40; ++frame) {
            game.step();
            for (int i = 0; i < 4; ++i)
                if (started[i] < 0 && label->getLetter(i)->getScale() == 2) started[i] = frame;
        }
        const int first = started[reverse ? 3 : 0];
        for (int i = 0; i < 4; ++i) {
            const int turn = reverse ? 3 - i : i;
            // Three gaps share 0.3 s, so neighbours start 0.1 s apart. Backwards, letter 3 has
            // turn 0 and letter 0 turn 3, due 0.3 s later. The 0.02 allows for starts falling on
            // whole frames.
            EXPECT_NEAR((started[i] - first) * GameDriver::kFrame, 0.1 * turn, 0.02) << "letter " << i;
        }
        // The end follows the letter that starts last, in the same frame.
        EXPECT_EQ(doneIn, started[reverse ? 0 : 3]);
        label->removeFromParent();
    }
}

TEST_F(LetterLabel, SequentialFormsNeedTwoLettersAndSaySo) {
    struct Case {
        const char* message;
        bool reverse;
    };
    const Case cases[] = {
        {"CCLabelBMFontAnimated - runActionOnAllSpritesSequentially() requires at least 2 children to operate", false},
        {"CCLabelBMFontAnimated - runActionOnAllSpritesSequentiallyReverse() requires at least 2 children to operate",
         true},
    };
    for (const Case& c : cases) {
        // One letter and none at all. The empty text still gives a label, just one without
        // sprites.
        for (const char* text : {"A", ""}) {
            SCOPED_TRACE(std::string(c.message) + " with \"" + text + "\"");
            CCLabelBMFontAnimated* label = place(text);
            ASSERT_NE(label, nullptr);
            game.clearLog();
            bool called = false;
            if (c.reverse)
                label->runActionOnAllSpritesSequentiallyReverse(ScaleTo::create(0, 2), 1, true, [&] { called = true; });
            else
                label->runActionOnAllSpritesSequentially(ScaleTo::create(0, 2), 1, true, [&] { called = true; });
            EXPECT_TRUE(game.logged(c.message));
            // Longer than the spread of 1 s, so a callback or removal that was only late would
            // show. Both were asked for and neither may happen.
            game.stepSeconds(1.2f);
            EXPECT_FALSE(called);
            EXPECT_NE(label->getParent(), nullptr);
            // Null for the empty text, which has no letter to look at.
            if (Sprite* letter = label->getLetter(0)) {
                EXPECT_FLOAT_EQ(letter->getScale(), 1);
            }
        }
    }
}

TEST_F(LetterLabel, StoppingEndsEveryLettersActions) {
    CCLabelBMFontAnimated* label = place("A B");
    ASSERT_NE(label, nullptr);
    label->runActionOnAllSprites(ScaleTo::create(1, 2));
    label->stopActionsOnAllSprites();
    // Past the end of the one-second action; had it gone on, both letters would be at 2.
    game.stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(label->getLetter(0)->getScale(), 1);
    EXPECT_FLOAT_EQ(label->getLetter(2)->getScale(), 1);
}

}  // namespace

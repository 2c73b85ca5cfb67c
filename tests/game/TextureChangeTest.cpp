/*
 * Checks an action that swaps a sprite's picture as it starts and then stays running for a tenth
 * of a second. The fixture gives each test a freshly booted game. Apart from the clone test, they
 * put a node in the running scene, start the action on it and step 1/60 s frames to watch the
 * picture and the count of running actions.
 */
#include <gtest/gtest.h>

#include "Classes/CCTextureChange.h"
#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

struct TextureChange : ::testing::Test {
    GameDriver game;

    Sprite* place(const char* picture) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(100, 100);
        game.runningScene()->addChild(s);
        return s;
    }
};

TEST_F(TextureChange, SwapsThePictureAsItStartsAndIsDoneATenthOfASecondLater) {
    Sprite* sprite = place("Soundon.png");
    sprite->runAction(CCTextureChange::create("Main_play.png"));
    // No frame has been stepped yet, so the swap has to happen inside runAction itself.
    EXPECT_EQ(sprite->getTexture()->getName(), "Main_play.png");
    EXPECT_EQ(sprite->getContentSize(), Size(150, 90));  // the size follows the picture

    // 0.08 s rounds up to 5 frames, about 0.083 s, so the action still runs; 3 more make 8 frames,
    // about 0.133 s, and it is gone.
    game.stepSeconds(0.08f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    game.stepSeconds(0.05f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(TextureChange, InASequenceEachSwapHoldsItsPictureForItsTenth) {
    Sprite* sprite = place("Soundon.png");
    sprite->runAction(Sequence::create(CCTextureChange::create("Soundoff.png"), CCTextureChange::create("skip.png"),
                                       CCTextureChange::create("Soundon.png")));
    // The checks fall near 0.05, 0.15 and 0.25 s, the middle of each tenth, so a frame of drift at
    // a swap does not change the result.
    game.stepSeconds(0.05f);
    EXPECT_EQ(sprite->getTexture()->getName(), "Soundoff.png");
    game.stepSeconds(0.1f);
    EXPECT_EQ(sprite->getTexture()->getName(), "skip.png");
    game.stepSeconds(0.1f);
    EXPECT_EQ(sprite->getTexture()->getName(), "Soundon.png");
}

TEST_F(TextureChange, AMissingPictureOrANodeWithoutOneDegradesQuietly) {
    // Must come before the lookup: strict mode would otherwise record the name and fail the test
    // when the driver is destroyed.
    game.strict()->allow("no_such_picture.png");
    Sprite* sprite = place("Soundon.png");
    sprite->runAction(CCTextureChange::create("no_such_picture.png"));
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(TextureCache::kPlaceholderSize, TextureCache::kPlaceholderSize));

    Node* plain = Node::create();
    game.runningScene()->addChild(plain);
    plain->runAction(CCTextureChange::create("Soundoff.png"));  // logged once a run
    // The action still takes up its tenth on a node that is not a sprite; the 9 frames below are
    // enough to see it end.
    EXPECT_EQ(plain->getNumberOfRunningActions(), 1u);
    game.stepSeconds(0.15f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(TextureChange, ACopyKeepsItsPictureAndDurationAndThereIsNoReverse) {
    CCTextureChange* swap = CCTextureChange::create("skip.png");
    CCTextureChange* copy = swap->clone();
    EXPECT_EQ(copy->getImageFile(), "skip.png");
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.1f);
    EXPECT_EQ(swap->reverse(), nullptr);
}

}  // namespace

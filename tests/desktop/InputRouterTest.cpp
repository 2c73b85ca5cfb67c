/*
 * Checks which input the router hands to the game and which the ad overlay swallows. Each test
 * sends touches or keys through the router, steps the engine, and compares the letters that the
 * scene's listeners appended to one string. The deciding rule is who received the press: the rest
 * of that touch or key goes the same way, even if the ad appears or closes in between.
 */
#include "desktop/InputRouter.h"

#include <gtest/gtest.h>

#include "desktop/AdOverlay.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using desktop::AdOverlay;
using desktop::InputRouter;

namespace {

// What the game hears, as one letter per event: b(egan) m(oved) e(nded),
// P(ressed) R(eleased).
class InputRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        auto* touches = EventListenerTouchOneByOne::create();
        // The comma operator appends the letter and then yields true, which claims the touch so
        // that its moves and end are heard too.
        touches->onTouchBegan = [this](Touch*, Event*) { return heard += "b", true; };
        touches->onTouchMoved = [this](Touch*, Event*) { heard += "m"; };
        touches->onTouchEnded = [this](Touch*, Event*) { heard += "e"; };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode, Event*) { heard += "P"; };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { heard += "R"; };
        EventDispatcher* events = Director::getInstance()->getEventDispatcher();
        events->addEventListenerWithSceneGraphPriority(touches, scene);
        events->addEventListenerWithSceneGraphPriority(keys, scene);
        driver.run(scene);
    }

    void touch(TouchPhase phase) {
        router.touch(phase, {100, 100});
        // Running a step after each event gives the engine its turn before a test reads the
        // string.
        driver.step();
    }
    void key(bool pressed) {
        router.key(EventKeyboard::KeyCode::KEY_BACK, pressed);
        driver.step();
    }

    testing_support::EngineDriver driver;
    AdOverlay ad;
    // Declared after the ad because it is built from it, and members are initialised in
    // declaration order.
    InputRouter router{ad};
    std::string heard;
};

// A single pressBack() yields both the press and the release, hence "PR".
TEST_F(InputRouterTest, WithoutTheAdEverythingReachesTheGame) {
    touch(TouchPhase::BEGAN);
    touch(TouchPhase::MOVED);
    touch(TouchPhase::ENDED);
    router.pressBack();
    driver.step();
    EXPECT_EQ(heard, "bmePR");
}

TEST_F(InputRouterTest, ATouchStartedOnTheAdClosesItAndNoneOfItReachesTheGame) {
    ad.show();
    touch(TouchPhase::BEGAN);
    // The ad closes on the press already, so the router has to remember that this touch was
    // swallowed: the move and end below arrive with no ad showing and still must not be heard.
    EXPECT_FALSE(ad.isShown());
    touch(TouchPhase::MOVED);
    touch(TouchPhase::ENDED);
    EXPECT_EQ(heard, "");
    touch(TouchPhase::BEGAN);
    EXPECT_EQ(heard, "b");
}

// The reverse case: the game heard the presses, so it must also hear their ends or it would be
// left with a finger and key stuck down. The ad stays up, as nothing was pressed on it.
TEST_F(InputRouterTest, ATouchOrKeyDownBeforeTheAdStillEndsInTheGame) {
    touch(TouchPhase::BEGAN);
    key(true);
    ad.show();
    touch(TouchPhase::MOVED);
    touch(TouchPhase::ENDED);
    key(false);
    EXPECT_EQ(heard, "bPmeR");
    EXPECT_TRUE(ad.isShown());
}

TEST_F(InputRouterTest, AKeyPressedOnTheAdKeepsItsReleaseFromTheGame) {
    ad.show();
    router.pressBack();
    driver.step();
    EXPECT_FALSE(ad.isShown());
    EXPECT_EQ(heard, "");
    // A fresh press after the ad has gone belongs to the game again.
    key(true);
    key(false);
    EXPECT_EQ(heard, "PR");
}

}  // namespace

/*
 * Checks the scales and timing of the idle wobble and the tap bounces by sampling sprites at
 * chosen moments. The fixture measures time from the first frame of an action: begin goes right
 * before the action is started, and at then steps forward to a moment on that clock.
 */
#include <gtest/gtest.h>

#include "Classes/levels/first_five/JellyWobble.h"
#include "Classes/levels/first_five/TapBounce.h"
#include "engine/base/Random.h"
#include "tests/game/LevelKitStage.h"

using namespace engine;

namespace {

struct Wobble : ::testing::Test {
    LevelKitStage stage;
    double start = 0;
    // An action spends its first frame at time 0, so the clock starts one frame from now.
    void begin() { start = stage.game.time() + testing_support::EngineDriver::kFrame; }
    // Steps by the difference from the time already reached, so rounding does not add up over many
    // samples. The moments must be given in rising order.
    void at(double seconds) { stage.game.stepSeconds(static_cast<float>(seconds - (stage.game.time() - start))); }
};

TEST_F(Wobble, EachItemDrawsItsPauseOnceFromTheSeededSourceAndKeepsItEveryCycle) {
    // Draws the expected pauses ahead of time; seeding with 42 again below makes the wobbles draw
    // the same numbers.
    Random::seed(42);
    const float first = 0.2f + 0.5f * Random::unit();
    const float second = 0.2f + 0.5f * Random::unit();
    const float third = 0.2f + 0.5f * Random::unit();

    Sprite* a = stage.sprite("MainSreen_dust_1.png", {200, 200});
    Sprite* b = stage.sprite("MainSreen_dust_2.png", {400, 200});
    Random::seed(42);
    begin();
    EXPECT_FLOAT_EQ(JellyWobble::start(a), first);
    EXPECT_FLOAT_EQ(JellyWobble::start(b), second);
    EXPECT_NE(first, second);
    EXPECT_GE(first, 0.2f);
    EXPECT_LE(first, 0.7f);

    // a's cycle is 0.6 s of squash and its own pause, the same every time.
    const double cycle = 0.6 + first;
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        // The middle of the pause that ends cycle n, and below it the middle of the next cycle's
        // first 0.2 s squash.
        at(n * cycle + 0.6 + first / 2);
        EXPECT_FLOAT_EQ(a->getScaleX(), 1);  // pausing
        EXPECT_FLOAT_EQ(a->getScaleY(), 1);
        at((n + 1) * cycle + 0.1);
        EXPECT_LT(a->getScaleX(), 0.99f);  // squashing again
    }

    // Rebuilt after a failed drop: a new pause, drawn then.
    a->stopAllActions();
    // Being the third number also proves that the cycles in between drew nothing.
    EXPECT_FLOAT_EQ(JellyWobble::start(a), third);
}

TEST_F(Wobble, TheSquashScalesAreAbsoluteNotFitted) {
    Sprite* a = stage.sprite("MainSreen_dust_1.png", {200, 200});
    // Fitted scales would reach 1.8 here; the squash goes to 0.9 whatever the sprite's own scale
    // was.
    a->setScale(2);
    begin();
    JellyWobble::start(a);
    at(0.2 + testing_support::EngineDriver::kFrame);
    EXPECT_NEAR(a->getScaleX(), 0.9f, 0.01f);
    EXPECT_NEAR(a->getScaleY(), 1.0f, 0.01f);
    at(0.4 + testing_support::EngineDriver::kFrame);
    EXPECT_NEAR(a->getScaleX(), 1.0f, 0.01f);
    EXPECT_NEAR(a->getScaleY(), 0.9f, 0.01f);
}

TEST_F(Wobble, APickedItemStopsWobblingSqueezesAndComesBackToItsRestScale) {
    Sprite* a = stage.sprite("MainSreen_dust_1.png", {200, 200});
    JellyWobble::start(a);
    // Leaves the sprite in the middle of a squash, so the bounce has to replace a wobble that is
    // under way.
    stage.game.stepSeconds(0.3f);
    begin();
    TapBounce::item(a);
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    at(0.2 + testing_support::EngineDriver::kFrame);
    EXPECT_NEAR(a->getScaleX(), 0.8f, 0.02f);
    EXPECT_NEAR(a->getScaleY(), 0.8f, 0.02f);
    at(0.4 + testing_support::EngineDriver::kFrame);
    EXPECT_FLOAT_EQ(a->getScaleX(), 1);
    EXPECT_FLOAT_EQ(a->getScaleY(), 1);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(Wobble, AButtonsBounceEndsInItsActionAfterItsDelay) {
    Sprite* button = stage.sprite("skip.png", {900, 700});
    int pressed = 0;
    begin();
    TapBounce::run(
        button, 0.6f, {1, 1}, {1, 1}, [&] { ++pressed; }, 0.2f);
    // The press falls due at 0.6 s, so the samples sit 0.05 s on either side; the one at 2 s shows
    // it does not repeat.
    at(0.55);
    EXPECT_EQ(pressed, 0);
    at(0.65);
    EXPECT_EQ(pressed, 1);
    at(2);
    EXPECT_EQ(pressed, 1);
}

}  // namespace

// A headless run draws on the null renderer and opens a device only for its
// screenshot: what went into render targets before then must reach the
// device's targets as if it had been drawn there all along.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/OffscreenDevice.h"
#include "tests/support/PixelCheck.h"

using namespace engine;

namespace {

using testing_support::near;
using testing_support::Picture;
using testing_support::solidSquare;

class TargetRecorderTest : public ::testing::Test {
protected:
    static constexpr int kW = 32, kH = 24;

    void SetUp() override {
        driver = std::make_unique<testing_support::EngineDriver>(Size{kW, kH});
        driver->run(Scene::create());
    }
    void TearDown() override {
        canvas = nullptr;
        stamp = nullptr;
        driver.reset();
        device.close();
    }

    // Over several frames: a brush rubbed along the canvas, a stamp drawn
    // and then drawn into the canvas, and the stamp cleared and redrawn
    // afterwards (the canvas keeps what it read before).
    void play() {
        canvas = RenderTexture::create(kW, kH);
        stamp = RenderTexture::create(8, 8);
        RefPtr<Sprite> brush = solidSquare(4, {255, 0, 0, 255}, {0, 0});
        RefPtr<Sprite> green = solidSquare(8, {0, 255, 0, 255}, {4, 4});
        RefPtr<Sprite> blue = solidSquare(8, {0, 0, 255, 255}, {4, 4});
        for (int i = 0; i < 5; ++i) {
            brush->setPosition(4.0f + 4 * i, 6);
            canvas->begin();
            canvas->drawNode(brush.get());
            canvas->end();
            driver->step();
        }
        stamp->beginWithClear(0, 0, 0, 0);
        stamp->drawNode(green.get());
        stamp->end();
        stamp->setPosition(24, 18);
        canvas->begin();
        canvas->drawNode(stamp.get());
        canvas->end();
        driver->step();
        stamp->beginWithClear(0, 0, 0, 0);
        stamp->drawNode(blue.get());
        stamp->end();
        driver->step();
    }

    Picture read(RenderTexture* rt) {
        Picture p;
        EXPECT_TRUE(rt->readPixels(p.px, p.w, p.h));
        return p;
    }

    std::unique_ptr<testing_support::EngineDriver> driver;
    testing_support::OffscreenDevice device;
    RefPtr<RenderTexture> canvas, stamp;
};

TEST_F(TargetRecorderTest, PassesKeptWithoutADeviceGiveItsTargetsWhatDrawingThereWouldHave) {
    NullRenderer& null = driver->renderer();
    null.setKeepTargets(true);
    play();
    if (!device.open(kW, kH, testing_support::OffscreenDevice::Needs::CustomBlend)) GTEST_SKIP() << device.whyNot();
    null.replayTargets(*device.renderer());
    const Picture replayedCanvas = read(canvas.get()), replayedStamp = read(stamp.get());

    play();  // now on the device from the start
    const Picture drawnCanvas = read(canvas.get()), drawnStamp = read(stamp.get());
    ASSERT_EQ(replayedCanvas.px.size(), drawnCanvas.px.size());
    EXPECT_EQ(replayedCanvas.px, drawnCanvas.px);
    EXPECT_EQ(replayedStamp.px, drawnStamp.px);
    EXPECT_TRUE(near(replayedCanvas.at(12, 6), {255, 0, 0, 255})) << "the rubbed line";
    EXPECT_TRUE(near(replayedCanvas.at(24, 18), {0, 255, 0, 255})) << "the stamp as it was when drawn in";
    EXPECT_TRUE(near(replayedCanvas.at(28, 2), {0, 0, 0, 0}));
    EXPECT_TRUE(near(replayedStamp.at(4, 4), {0, 0, 255, 255})) << "the stamp as it is now";
}

TEST_F(TargetRecorderTest, KeepsNeitherPassesAClearWipedNorTargetsNobodyHolds) {
    NullRenderer& null = driver->renderer();
    null.setKeepTargets(true);
    play();
    // Five rubs and a stamping into the canvas; the stamp's second clear
    // wiped only its own later pass, since the canvas read the first.
    EXPECT_EQ(null.targets().passCount(), 8u);
    RefPtr<Sprite> dot = solidSquare(2, {255, 255, 255, 255}, {1, 1});
    for (int i = 0; i < 3; ++i) {
        canvas->beginWithClear(0, 0, 0, 0);
        canvas->drawNode(dot.get());
        canvas->end();
    }
    // Each clear of the canvas wiped all its passes before; the stamp's two
    // stay, the first kept when the canvas read it.
    EXPECT_EQ(null.targets().passCount(), 3u);
    canvas = nullptr;
    stamp = nullptr;
    driver->step(60);
    EXPECT_EQ(null.targets().passCount(), 0u);
}

}  // namespace

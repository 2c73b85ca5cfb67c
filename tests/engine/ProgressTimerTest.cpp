// Progress timers: the part of the picture shown at a percentage, as drawn
// geometry and as pixels, and driven by the progress actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/action/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/OffscreenDevice.h"

using namespace engine;

namespace {

// Keeps the triangles handed to it.
struct TriangleRecorder : Renderer {
    // Grows with every draw call and is not cleared, so a test uses a fresh recorder for each
    // visit it measures.
    std::vector<Vertex> corners;  // three per triangle
    Texture2D* texture = nullptr;
    void beginFrame() override {}
    void endFrame() override {}
    // Looks each index up at once, so a corner shared by two triangles is stored twice and corners
    // can be read in plain groups of three. The vertex count is not needed for that. The texture
    // kept is that of the latest call.
    void drawTriangles(const DrawState& s, const Vertex* v, size_t, const uint16_t* idx, size_t n) override {
        texture = s.texture;
        for (size_t i = 0; i + 2 < n; i += 3)
            for (size_t k = 0; k < 3; ++k) corners.push_back(v[idx[i + k]]);
    }
    Size getOutputSize() const override { return {1024, 768}; }
    bool beginRenderTarget(Texture2D*) override { return false; }
    void endRenderTarget() override {}
    void clear(const Color4F&) override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    // Half the cross product of two sides, summed over the triangles. The absolute value makes the
    // winding irrelevant, and triangles that overlap are counted twice, so a shape drawn over
    // itself comes out too large.
    float area() const {
        float sum = 0;
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
            sum += std::abs((corners[i + 1].position - corners[i].position)
                                .cross(corners[i + 2].position - corners[i].position)) /
                   2;
        return sum;
    }
    Rect bounds() const {
        // Without this the start values would come back as a box with a huge negative size.
        if (corners.empty()) return {};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vertex& v : corners) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Twice as wide as high, so that mixing up the two axes changes the expected numbers.
constexpr float kW = 40, kH = 20;

// Opaque white, four bytes a pixel. The cast comes first so that the whole product is computed as
// size_t.
Texture2D* picture(int w, int h) {
    return Texture2D::createWithPixels(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255), "pic");
}

// A timer whose content rectangle is (0, 0, w, h) in the recorder's space.
ProgressTimer* timerAtOrigin(float w, float h) {
    ProgressTimer* t =
        ProgressTimer::create(Sprite::createWithTexture(picture(static_cast<int>(w), static_cast<int>(h))));
    // The timer is anchored at its centre, so half the size puts its lower left corner on (0, 0).
    t->setPosition(w / 2, h / 2);
    return t;
}

// Compares the four edges, with a small tolerance for float rounding in the cut positions.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.getMinX(), want.getMinX(), 1e-3f);
    EXPECT_NEAR(got.getMinY(), want.getMinY(), 1e-3f);
    EXPECT_NEAR(got.getMaxX(), want.getMaxX(), 1e-3f);
    EXPECT_NEAR(got.getMaxY(), want.getMaxY(), 1e-3f);
}

// Each corner samples the picture where it stands: the shown part is cut
// out of the picture, not the whole picture squeezed into it.
void expectPictureNotSqueezed(const TriangleRecorder& r, float w, float h) {
    // Positions run upwards and texture coordinates downwards: a corner at y = 0 samples v = 1,
    // and one at y = h samples v = 0. With no corners the loop checks nothing, so the empty cases
    // can call it too.
    for (const Vertex& v : r.corners) {
        EXPECT_NEAR(v.texCoord.x, v.position.x / w, 1e-4f);
        EXPECT_NEAR(v.texCoord.y, 1 - v.position.y / h, 1e-4f);
    }
}

struct BarCase {
    const char* name;
    // A rate of 0 on an axis keeps that axis at full length; a rate of 1 lets it grow with the
    // percentage, out from the midpoint.
    Vec2 midpoint, rate;
    float percentage;
    Rect shown;  // in fractions of the picture; empty when nothing shows
};

class ProgressTimerBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressTimerBarTest, ShowsTheRectangleThatGrowsFromTheMidpoint) {
    testing_support::EngineDriver driver;
    const BarCase& c = GetParam();
    ProgressTimer* t = timerAtOrigin(kW, kH);
    t->setType(ProgressTimer::Type::Bar);
    t->setMidpoint(c.midpoint);
    t->setBarChangeRate(c.rate);
    t->setPercentage(c.percentage);
    TriangleRecorder r;
    // With the identity as parent transform, the recorded positions hold the timer's own transform
    // and nothing else.
    t->visit(&r, AffineTransform::identity());
    // For bothWaysFromCentreAt50 this gives origin (10, 5) and size 20 x 10, an area of 200 out of
    // the full 800.
    const Rect want{c.shown.origin.x * kW, c.shown.origin.y * kH, c.shown.size.width * kW, c.shown.size.height * kH};
    EXPECT_NEAR(r.area(), want.size.width * want.size.height, 1e-2f) << c.name;
    // When nothing shows there may be no draw call at all, hence no bounds and no texture to
    // compare; the zero area is the check.
    if (!want.isEmpty()) {
        expectRect(r.bounds(), want);
        EXPECT_EQ(r.texture, t->getSprite()->getTexture());
    }
    expectPictureNotSqueezed(r, kW, kH);
}

// The two odd inputs have to land on ordinary results: 150 shows the same as 100, and NaN the same
// as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressTimerBarTest,
    ::testing::Values(BarCase{"upFromBottomAt0", {0.5f, 0}, {0, 1}, 0, {}},
                      BarCase{"upFromBottomAt50", {0.5f, 0}, {0, 1}, 50, {0, 0, 1, 0.5f}},
                      BarCase{"upFromBottomAt100", {0.5f, 0}, {0, 1}, 100, {0, 0, 1, 1}},
                      BarCase{"rightFromLeftAt50", {0, 1}, {1, 0}, 50, {0, 0, 0.5f, 1}},
                      BarCase{"bothWaysFromCentreAt50", {0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
                      BarCase{"overFullIsFull", {0.5f, 0}, {0, 1}, 150, {0, 0, 1, 1}},
                      BarCase{"notANumberIsEmpty", {0.5f, 0}, {0, 1}, std::nanf(""), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The percentages are multiples of 25, which puts the edge of the sweep on an axis, so the shape
// is a rectangle. At 12.5 it would be a triangle of area 200 in a box of 400, and this check could
// not describe it.
struct RadialCase {
    const char* name;
    float percentage;
    bool reverse;
    Rect shown;  // in fractions of the square; the sweep covers all of it
};

class ProgressTimerRadialTest : public ::testing::TestWithParam<RadialCase> {};

TEST_P(ProgressTimerRadialTest, SweepsFromTwelveOClock) {
    testing_support::EngineDriver driver;
    const RadialCase& c = GetParam();
    const float side = 40;
    ProgressTimer* t = timerAtOrigin(side, side);
    // No type or midpoint is set: the test relies on a new timer being radial around its centre.
    t->setReverseDirection(c.reverse);
    t->setPercentage(c.percentage);
    TriangleRecorder r;
    t->visit(&r, AffineTransform::identity());
    const Rect want{c.shown.origin.x * side, c.shown.origin.y * side, c.shown.size.width * side,
                    c.shown.size.height * side};
    // A quarter of the 40 x 40 square is 20 x 20 = 400. Area alone cannot tell clockwise from
    // reversed; the bounds do, upper right against upper left.
    EXPECT_NEAR(r.area(), want.size.width * want.size.height, 1e-2f) << c.name;
    if (!want.isEmpty()) expectRect(r.bounds(), want);
    expectPictureNotSqueezed(r, side, side);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressTimerRadialTest,
                         ::testing::Values(RadialCase{"none", 0, false, {}},
                                           RadialCase{"quarterClockwise", 25, false, {0.5f, 0.5f, 0.5f, 0.5f}},
                                           RadialCase{"halfClockwise", 50, false, {0.5f, 0, 0.5f, 1}},
                                           RadialCase{"quarterReversed", 25, true, {0, 0.5f, 0.5f, 0.5f}},
                                           RadialCase{"whole", 100, false, {0, 0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressTimerTest, ProgressActionsDriveThePercentage) {
    testing_support::EngineDriver driver;
    Scene* scene = Scene::create();
    ProgressTimer* t = timerAtOrigin(kW, kH);
    t->setType(ProgressTimer::Type::Bar);
    scene->addChild(t);
    // The action advances with the frames the driver steps, so the timer is put into the running
    // scene first.
    driver.run(scene);
    t->runAction(ProgressTo::create(2, 100));
    driver.stepSeconds(1);
    // One of two seconds is 50 percent. The tolerance of 1 stands for 0.02 s of this action.
    EXPECT_NEAR(t->getPercentage(), 50, 1);
    // 2.1 s in total is past the end, and the value must stop at exactly 100 instead of running on
    // to 105.
    driver.stepSeconds(1.1f);
    EXPECT_EQ(t->getPercentage(), 100);
    t->runAction(ProgressFromTo::create(1, 100, 0));
    driver.stepSeconds(1.1f);
    EXPECT_EQ(t->getPercentage(), 0);
}

TEST(ProgressTimerTest, NoTimerWithoutASpriteAndTheSizeFollowsTheSprite) {
    testing_support::EngineDriver driver;
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    ProgressTimer* t = ProgressTimer::create(Sprite::createWithTexture(picture(30, 10)));
    ASSERT_NE(t, nullptr);
    t->setPosition(100, 100);
    // 100 - 30 / 2 = 85 and 100 - 10 / 2 = 95.
    EXPECT_EQ(t->getBoundingBox(), Rect(85, 95, 30, 10));
    t->setSprite(Sprite::createWithTexture(picture(8, 6)));
    EXPECT_EQ(t->getContentSize(), Size(8, 6));
}

// The same bar on the offscreen device: the bottom fills first.
class ProgressTimerPixelTest : public ::testing::TestWithParam<float> {};

TEST_P(ProgressTimerPixelTest, BarFillsFromTheBottomEdge) {
    testing_support::EngineDriver driver({64, 48});
    testing_support::OffscreenDevice device;
    if (!device.open(64, 48)) GTEST_SKIP() << device.whyNot();
    {
        const float pct = GetParam();
        Sprite* red = Sprite::createWithTexture(Texture2D::createWithPixels(
            40, 20,
            [] {
                std::vector<uint8_t> px(40 * 20 * 4, 0);
                // Red and alpha are full and the rest stays 0. An opaque colour is the same in
                // straight and premultiplied form.
                for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 3] = 255;
                return px;
            }(),
            "red"));
        ProgressTimer* t = ProgressTimer::create(red);
        t->setType(ProgressTimer::Type::Bar);
        t->setMidpoint({0.5f, 0});
        t->setBarChangeRate({0, 1});
        t->setPercentage(pct);
        // Half of 40 x 20, so the bar covers the render texture exactly.
        t->setPosition(20, 10);
        RenderTexture* rt = RenderTexture::create(40, 20);
        ASSERT_TRUE(rt->begin());
        rt->drawNode(t);
        rt->end();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(rt->readPixels(px, w, h));
        // The pixel rows come top first while y counts up: with h = 20, y = 2 is row 17. The last
        // + 3 picks the alpha byte.
        auto alphaAt = [&](int x, int y) { return px[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + 3]; };
        // Rows 2 (low), 8 (just under half) and 12 (just over half).
        EXPECT_EQ(alphaAt(20, 2), pct > 0 ? 255 : 0) << pct;
        // At 50 percent the lower 10 of 20 rows are filled, so y = 8 is inside and y = 12 is not.
        EXPECT_EQ(alphaAt(20, 8), pct >= 50 ? 255 : 0) << pct;
        EXPECT_EQ(alphaAt(20, 12), pct > 50 ? 255 : 0) << pct;
        EXPECT_EQ(alphaAt(35, 18), pct == 100 ? 255 : 0) << pct;
        // The device is declared after the driver and therefore destroyed before it, so the
        // director lets go of its scene and renderer here, while the device still exists.
        Director::getInstance()->reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Percentages, ProgressTimerPixelTest, ::testing::Values(0.0f, 50.0f, 100.0f));

}  // namespace

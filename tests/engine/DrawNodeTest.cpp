// Draw nodes: what each shape covers, and its colour on the offscreen device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/OffscreenDevice.h"

using namespace engine;

namespace {

// Stands in for a real renderer and keeps the geometry it is handed. Indexed triangles are
// unrolled into corners, so the checks below can walk them three at a time. Positions are stored
// as passed and the draw state is not applied to them, so the node's transform has to be in the
// vertices already.
struct TriangleRecorder : Renderer {
    std::vector<Vec2> corners;  // three per triangle
    std::vector<DrawState> states;
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(const DrawState& s, const Vertex* v, size_t, const uint16_t* idx, size_t n) override {
        states.push_back(s);
        // Written as i + 2 < n because n is unsigned: n - 2 would wrap round to a huge value for
        // an empty draw.
        for (size_t i = 0; i + 2 < n; i += 3)
            for (size_t k = 0; k < 3; ++k) corners.push_back(v[idx[i + k]].position);
    }
    Size getOutputSize() const override { return {1024, 768}; }
    bool beginRenderTarget(Texture2D*) override { return false; }
    void endRenderTarget() override {}
    void clear(const Color4F&) override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    // Sums half the absolute cross product of two edges per triangle. Taking the absolute value
    // stops triangles of opposite winding from cancelling, but ground covered by two triangles
    // counts twice.
    float area() const {
        float sum = 0;
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
            sum += std::abs((corners[i + 1] - corners[i]).cross(corners[i + 2] - corners[i])) / 2;
        return sum;
    }
    // A point is inside a triangle when it lies on the same side of all three edges, whichever way
    // the triangle winds; a point on an edge counts as inside. For (0,0), (10,0), (10,10) the
    // point (9.9, 0.1) gives products of size 1, 1 and 98 with one sign, so it is covered. For
    // (10.5, 5) the first two are 50 and 5 with opposite signs, so it is not.
    bool covers(Vec2 p) const {
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            const float d1 = (corners[i + 1] - corners[i]).cross(p - corners[i]);
            const float d2 = (corners[i + 2] - corners[i + 1]).cross(p - corners[i + 1]);
            const float d3 = (corners[i] - corners[i + 2]).cross(p - corners[i + 2]);
            const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) return true;
        }
        return false;
    }
    // With no corners the start values remain and the size comes out negative, so callers check
    // for corners first.
    Rect bounds() const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 v : corners) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

const Color4F kRed{1, 0, 0, 1};

// One shape and what it must cover. bounds is an origin and a size, not two corners. name also
// becomes the test's name, so it must be unique and made of letters, digits or underscores.
struct ShapeCase {
    const char* name;
    std::function<void(DrawNode*)> draw;
    Rect bounds;
    float area;  // below zero: the shapes overlap, so the sum means nothing
    std::vector<Vec2> inside, outside;
};

class DrawNodeShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(DrawNodeShapeTest, CoversWhatTheShapeCovers) {
    testing_support::EngineDriver driver;
    const ShapeCase& c = GetParam();
    DrawNode* node = DrawNode::create();
    c.draw(node);
    TriangleRecorder r;
    node->visit(&r, AffineTransform::identity());
    // Stops the test here if nothing was drawn, as the bounds and states.front() below need at
    // least one draw.
    ASSERT_FALSE(r.corners.empty());
    const Rect b = r.bounds();
    EXPECT_NEAR(b.getMinX(), c.bounds.getMinX(), 0.01f);
    EXPECT_NEAR(b.getMinY(), c.bounds.getMinY(), 0.01f);
    EXPECT_NEAR(b.getMaxX(), c.bounds.getMaxX(), 0.01f);
    EXPECT_NEAR(b.getMaxY(), c.bounds.getMaxY(), 0.01f);
    if (c.area >= 0) {
        // One percent leaves room for circles built from straight edges: a regular polygon
        // inscribed in the dot needs at least 26 sides to pass.
        EXPECT_NEAR(r.area(), c.area, c.area * 0.01f);
    }
    for (Vec2 p : c.inside) EXPECT_TRUE(r.covers(p)) << c.name << " (" << p.x << "," << p.y << ")";
    for (Vec2 p : c.outside) EXPECT_FALSE(r.covers(p)) << c.name << " (" << p.x << "," << p.y << ")";
    EXPECT_EQ(r.states.size(), 1u) << "one node, one draw";
    EXPECT_EQ(r.states.front().texture, nullptr);
}

const Vec2 kSquare[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Vec2 kTriangle[3] = {{0, 0}, {20, 0}, {0, 20}};

INSTANTIATE_TEST_SUITE_P(Shapes, DrawNodeShapeTest,
                         ::testing::Values(ShapeCase{"dot",
                                                     [](DrawNode* n) {
                                                         // The diagonal points tell a disc from its bounding
                                                         // square: (57, 57) is 9.9 from the centre and
                                                         // inside, while (58, 58) is 11.3 away and outside.
                                                         n->drawDot({50, 50}, 10, kRed);
                                                     },
                                                     {40, 40, 20, 20},
                                                     kPi * 100,
                                                     {{50, 50}, {57, 57}},
                                                     {{58, 58}, {61, 50}}},
                                           ShapeCase{"segment",
                                                     [](DrawNode* n) {
                                                         // The 2 is a radius, not a full width. The shape
                                                         // reaches 2 past both ends and to both sides, so x
                                                         // runs from 8 to 52 and y from 8 to 12.
                                                         n->drawSegment({10, 10}, {50, 10}, 2, kRed);
                                                     },
                                                     {8, 8, 44, 4},
                                                     -1,
                                                     {{30, 11.5f}, {8.5f, 10}, {51.5f, 10}},
                                                     {{30, 12.5f}, {52.5f, 10}}},
                                           ShapeCase{"square",
                                                     [](DrawNode* n) { n->drawPolygon(kSquare, 4, kRed, 0, kRed); },
                                                     {0, 0, 10, 10},
                                                     100,
                                                     {{5, 5}, {9.9f, 0.1f}},
                                                     {{10.5f, 5}, {5, -0.5f}}},
                                           ShapeCase{"triangleWithBorder",
                                                     [](DrawNode* n) {
                                                         // A border of width 2 is centred on the outline, 1
                                                         // inside and 1 outside, so (10, -0.5) is covered and
                                                         // (10, -1.5) is not. The bounds stop at 21, so the
                                                         // sharp corners must not be drawn out into points:
                                                         // mitred, the one at (20, 0) would reach about x =
                                                         // 22.4.
                                                         n->drawPolygon(kTriangle, 3, kRed, 2, {0, 0, 1, 1});
                                                     },
                                                     {-1, -1, 22, 22},
                                                     -1,
                                                     {{5, 5}, {10, -0.5f}, {-0.5f, 10}},
                                                     {{12, 12}, {10, -1.5f}}},
                                           ShapeCase{"solidRect",
                                                     [](DrawNode* n) {
                                                         // Takes two opposite corners, so (2, 3) to (12, 8)
                                                         // is 10 wide and 5 high.
                                                         n->drawSolidRect({2, 3}, {12, 8}, kRed);
                                                     },
                                                     {2, 3, 10, 5},
                                                     50,
                                                     {{7, 5}},
                                                     {{1, 5}, {7, 9}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawNodeTest, ClearDropsEveryShapeAndDegenerateShapesAddNothing) {
    testing_support::EngineDriver driver;
    DrawNode* node = DrawNode::create();
    // A zero radius, fewer than three points and a null point array must each be ignored without
    // adding a triangle.
    node->drawDot({0, 0}, 0, kRed);
    node->drawPolygon(kSquare, 2, kRed, 1, kRed);
    node->drawPolygon(nullptr, 4, kRed, 1, kRed);
    EXPECT_EQ(node->getTriangleCount(), 0u);
    node->drawDot({0, 0}, 3, kRed);
    EXPECT_GT(node->getTriangleCount(), 0u);
    node->clear();
    TriangleRecorder r;
    // A cleared node must make no draw call at all, not one with zero triangles.
    node->visit(&r, AffineTransform::identity());
    EXPECT_TRUE(r.states.empty());
}

TEST(DrawNodeTest, ShapesMoveWithTheNode) {
    testing_support::EngineDriver driver;
    DrawNode* node = DrawNode::create();
    node->drawPolygon(kSquare, 4, kRed, 0, kRed);
    node->setPosition(100, 50);
    node->setScale(2);
    TriangleRecorder r;
    node->visit(&r, AffineTransform::identity());
    // Undoing the move and the scale gives ((119 - 100) / 2, (69 - 50) / 2) = (9.5, 9.5), just
    // inside the 10 by 10 square. The square now spans (100, 50) to (120, 70), so its old place at
    // (5, 5) is empty.
    EXPECT_TRUE(r.covers({119, 69}));
    EXPECT_FALSE(r.covers({5, 5}));
}

TEST(DrawNodePixelTest, ColoursArePremultipliedAndFadeWithTheNode) {
    testing_support::EngineDriver driver({64, 48});
    testing_support::OffscreenDevice device;
    if (!device.open(64, 48, testing_support::OffscreenDevice::Needs::CustomBlend)) GTEST_SKIP() << device.whyNot();
    {
        DrawNode* node = DrawNode::create();
        node->drawDot({8, 8}, 4, kRed);
        // Blue at alpha 0.5 must be stored as (0, 0, 128, 128): the colour is multiplied by its
        // alpha.
        node->drawSolidRect({20, 0}, {30, 10}, {0, 0, 1, 0.5f});
        RenderTexture* rt = RenderTexture::create(32, 16);
        ASSERT_TRUE(rt->begin());
        rt->drawNode(node);
        // The same node is drawn again in the same target, so the first draw must keep the opacity
        // and position it had when it was made.
        node->setOpacity(128);
        node->setPosition(0, 6);
        rt->drawNode(node);
        rt->end();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(rt->readPixels(px, w, h));
        auto at = [&](int x, int y) {
            // The first row read back is the top one while node y counts upwards, so y = 15 in a
            // target 16 high reads row 0. A pixel takes four bytes.
            const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            return std::vector<int>{p[0], p[1], p[2], p[3]};
        };
        // Allows a difference of 2 per channel for rounding in the opacity and blending steps.
        auto near = [](std::vector<int> got, std::vector<int> want) {
            for (size_t i = 0; i < 4; ++i)
                if (std::abs(got[i] - want[i]) > 2) return false;
            return true;
        };
        EXPECT_TRUE(near(at(8, 6), {255, 0, 0, 255}));       // only the opaque pass
        // The second dot is centred at (8, 14) and spans y 10 to 18, the first y 4 to 12, so a
        // sample at the top row meets only the faded one.
        EXPECT_TRUE(near(at(8, 16 - 1), {128, 0, 0, 128}));  // only the faded pass
        EXPECT_TRUE(near(at(25, 2), {0, 0, 128, 128}));      // half blue, once
        // The two alphas multiply: 0.5 * 128 / 255 is about 0.25, or 64 of 255, and the blue is
        // scaled by the same amount.
        EXPECT_TRUE(near(at(25, 14), {0, 0, 64, 64}));       // half blue at half opacity
        // Lies between the dots, which end at x = 12, and the rectangles, which start at x = 20,
        // so it shows that the target began transparent.
        EXPECT_TRUE(near(at(16, 8), {0, 0, 0, 0}));
        // Locals are destroyed in reverse order, so the device goes before the driver. The reset
        // is done here, while the device is still open.
        Director::getInstance()->reset();
    }
}

}  // namespace

#include "desktop/OverlayRenderer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Keeps the clip in force at each draw.
struct ClipRecorder : Renderer {
    std::vector<Rect> clipAtDraw;
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(const DrawState&, const Vertex*, size_t, const uint16_t*, size_t) override {
        clipAtDraw.push_back(getClipRect() ? *getClipRect() : Rect{});
    }
};

bool same(const Rect& a, const Rect& b) {
    return a.origin == b.origin && a.size.width == b.size.width && a.size.height == b.size.height;
}

// A clipping layout (the decoration list of the pool, say) clips on the
// renderer the director draws with; through the host's overlay that clip
// must reach the renderer that draws, nested clips narrowed, and end there.
TEST(OverlayRenderer, PassesTheClipInForceToTheRendererThatDraws) {
    ClipRecorder inner;
    desktop::OverlayRenderer overlay(inner);
    const DrawState state;
    auto draw = [&] { overlay.drawTriangles(state, nullptr, 0, nullptr, 0); };

    overlay.beginFrame();
    draw();
    overlay.pushClipRect({10, 224, 180, 340});
    draw();
    overlay.pushClipRect({0, 500, 100, 200});
    draw();
    overlay.popClipRect();
    draw();
    overlay.popClipRect();
    draw();
    overlay.endFrame();

    const std::vector<Rect> expected = {{}, {10, 224, 180, 340}, {10, 500, 90, 64}, {10, 224, 180, 340}, {}};
    ASSERT_EQ(inner.clipAtDraw.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(same(inner.clipAtDraw[i], expected[i])) << "draw " << i;
    EXPECT_EQ(inner.getClipRect(), nullptr);
}

}  // namespace

// The host draws the game through its overlay renderer: what the game asks of
// that renderer must reach the one that draws, clips included (a clipping
// layout would otherwise draw outside itself in the host's window).
#include <gtest/gtest.h>

#include "desktop/OverlayRenderer.h"
#include "engine/render/NullRenderer.h"

using namespace engine;

TEST(OverlayRenderer, ClipsPushedOnItNarrowAndComeOffTheRendererThatDraws) {
    NullRenderer inner;
    desktop::OverlayRenderer overlay(inner);
    overlay.beginFrame();
    overlay.pushClipRect({10, 10, 100, 100});
    ASSERT_NE(inner.getClipRect(), nullptr);
    EXPECT_EQ(*inner.getClipRect(), Rect(10, 10, 100, 100));
    overlay.pushClipRect({50, 0, 100, 40});
    ASSERT_NE(inner.getClipRect(), nullptr);
    EXPECT_EQ(*inner.getClipRect(), Rect(50, 10, 60, 30));
    overlay.popClipRect();
    ASSERT_NE(inner.getClipRect(), nullptr);
    EXPECT_EQ(*inner.getClipRect(), Rect(10, 10, 100, 100));
    overlay.popClipRect();
    EXPECT_EQ(inner.getClipRect(), nullptr);
    overlay.endFrame();
}

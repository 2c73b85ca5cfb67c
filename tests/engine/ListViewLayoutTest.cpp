/*
 * Checks how a layout takes touches and clips its children, using a 200 x 100 clipping box inside
 * a level. The driver sends the touches, and the pads and the level beneath them append to one
 * shared list, whose content and order tell who received what. Drawing is checked by visiting the
 * scene with a renderer that paints nothing and notes the clip rectangles. Both tests run the
 * scene in the driver first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;
using Calls = std::vector<std::string>;

namespace {

// Keeps the clip in force at each draw and every clip change.
struct ClipRecorder : Renderer {
    // One entry per draw call; an empty Rect stands for no clip.
    std::vector<Rect> clipAtDraw;
    std::vector<std::string> clipChanges;
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(const DrawState&, const Vertex*, size_t, const uint16_t*, size_t) override {
        clipAtDraw.push_back(getClipRect() ? *getClipRect() : Rect{});
    }
    Size getOutputSize() const override { return {1024, 768}; }
    bool beginRenderTarget(Texture2D*) override { return false; }
    void endRenderTarget() override {}
    void clear(const Color4F&) override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

protected:
    void applyClip(const Rect* r) override {
        clipChanges.push_back(r ? std::to_string(static_cast<int>(r->getMinX())) + "," +
                                      std::to_string(static_cast<int>(r->getMinY())) + " " +
                                      std::to_string(static_cast<int>(r->size.width)) + "x" +
                                      std::to_string(static_cast<int>(r->size.height))
                                : "none");
    }
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(CLEANUP_TEST_DATA "/render");
        scene = Scene::create();
        Layer* level = Layer::create();
        scene->addChild(level);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        // Claims whatever reaches the level, so "below" means that no pad took the touch first.
        l->onTouchBegan = [this](Touch*, Event*) {
            calls.push_back("below");
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, level);
        // A clipping box at window (100, 100), 200 × 100.
        box = Layout::create();
        box->setContentSize({200, 100});
        box->setPosition(100, 100);
        box->setClippingEnabled(true);
        level->addChild(box);
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
    }

    // A touch-enabled pad that records its touch events.
    Layout* pad(Node* parent, Rect at) {
        Layout* p = Layout::create();
        p->setContentSize(at.size);
        p->setPosition(at.origin);
        p->setTouchEnabled(true);
        p->addTouchEventListener([this](Ref*, Layout::TouchEventType t) {
            // Indexed by the enum's value, so the order must follow TouchEventType.
            const char* names[] = {"began", "moved", "ended", "canceled"};
            calls.push_back(names[static_cast<int>(t)]);
        });
        parent->addChild(p);
        return p;
    }

    EngineDriver driver;
    Scene* scene = nullptr;
    Layout* box = nullptr;
    Calls calls;
};

TEST_F(LayoutTest, ATouchEnabledLayoutTakesTheTouchesThatBeginOnIt) {
    // Half of the pad (window x 250..350) lies outside the clipping box.
    Layout* p = pad(box, {150, 20, 100, 50});
    driver.run(scene);
    struct Case {
        const char* what;
        Vec2 from, to;
        Calls expected;
    };
    // The pad covers window x 250..350, y 120..170, and the box ends at x 300: 260 hits the pad,
    // 320 is on its cut-off part, and 240 is on the box, which is not touch-enabled and lets the
    // touch through.
    const Case cases[] = {
        {"tap", {260, 140}, {260, 140}, {"began", "ended"}},
        {"lifted off the pad", {260, 140}, {200, 140}, {"began", "moved", "canceled"}},
        {"on the pad but clipped away", {320, 140}, {320, 140}, {"below"}},
        {"beside the pad", {240, 140}, {240, 140}, {"below"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        if (c.from == c.to)
            driver.tap(c.from);
        else
            driver.drag(c.from, c.to, 1);
        EXPECT_EQ(calls, c.expected) << c.what;
    }
    p->setTouchEnabled(false);
    calls.clear();
    driver.tap({260, 140});
    EXPECT_EQ(calls, Calls{"below"});
}

TEST_F(LayoutTest, ClippingCutsItsChildrenAndLeavesOutThoseWhollyOutside) {
    const Vec2 places[] = {{150, 50}, {200, 50}, {260, 50}};  // inside, across the right edge, outside
    for (Vec2 at : places) {
        // Sprites 40 wide, placed by their centres, span box x 130..170, 180..220 and 240..280;
        // the right edge is at 200.
        Sprite* s = Sprite::create("red_40x20.png");
        s->setPosition(at);
        box->addChild(s);
    }
    Sprite* free = Sprite::create("red_40x20.png");
    scene->addChild(free);
    driver.run(scene);

    ClipRecorder r;
    scene->visit(&r, AffineTransform::identity());
    // Two sprites in the box plus the free one; the sprite wholly outside causes no draw call.
    ASSERT_EQ(r.clipAtDraw.size(), 3u);
    EXPECT_EQ(r.clipAtDraw[0], (Rect{100, 100, 200, 100}));
    EXPECT_EQ(r.clipAtDraw[1], (Rect{100, 100, 200, 100}));
    EXPECT_EQ(r.clipAtDraw[2], Rect{}) << "drawn after the box, unclipped";
    // The clip is set once for all the box's children and lifted once after them.
    EXPECT_EQ(r.clipChanges, (Calls{"100,100 200x100", "none"}));

    // Nested clips narrow each other.
    Layout* inner = Layout::create();
    inner->setContentSize({200, 100});
    // Covers window x 250..450, y 50..150. Its overlap with the box, x 100..300, y 100..200, is
    // 50x50 at 250,100.
    inner->setPosition(150, -50);
    inner->setClippingEnabled(true);
    box->addChild(inner);
    Sprite* deep = Sprite::create("red_40x20.png");
    deep->setPosition(10, 60);
    inner->addChild(deep);
    ClipRecorder r2;
    scene->visit(&r2, AffineTransform::identity());
    // Leaving the inner layout brings back the outer clip instead of lifting it, as later children
    // of the box would still need it.
    EXPECT_EQ(r2.clipChanges, (Calls{"100,100 200x100", "250,100 50x50", "100,100 200x100", "none"}));
}

}  // namespace

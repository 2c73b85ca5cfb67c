// Pixel checks on the SDL backend (offscreen driver in CI; a software surface
// when there is no GL at all).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TtfFont.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/OffscreenDevice.h"
#include "tests/support/PixelCheck.h"

using namespace engine;

namespace {

using testing_support::near;
using testing_support::Picture;
using testing_support::Px;
using testing_support::solidSquare;
using testing_support::solidTexture;

// Gives each test its own driver, device and empty scene. The window is 64 x 48 with no design
// resolution set, so one design point is one pixel and sample positions can be read straight off
// the sprite boxes.
class RenderSdlTest : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 48;

    void SetUp() override { open({kW, kH}); }

    // GTEST_SKIP returns from this function alone. Called through SetUp that is enough, because
    // gtest then leaves out the test body; renderer and scene are still null at that point.
    void open(Size window) {
        device.close();
        driver = std::make_unique<testing_support::EngineDriver>(window);
        FileUtils::getInstance()->setResourceRoot(CLEANUP_TEST_DATA "/render");
        if (!device.open(static_cast<int>(window.width), static_cast<int>(window.height)))
            GTEST_SKIP() << device.whyNot() << " (offscreen driver and software surface failed)";
        renderer = device.renderer();
        scene = Scene::create();
    }

    // Also runs after a skipped SetUp. The texture cache is emptied while the device is still
    // open, and the device goes last.
    void TearDown() override {
        driver.reset();  // resets the director before the renderer goes
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
        device.close();
    }

    // Draws one frame of the scene and reads it back.
    void frame() {
        // The first call starts the scene and later ones step it. A test that has called
        // driver->run itself sets started before coming here, or the scene would be run a second
        // time.
        if (!started) {
            driver->run(scene);
            started = true;
        } else {
            driver->step();
        }
        // ASSERT leaves this helper and not the test that called it; the test goes on with the old
        // pixels but is marked as failed.
        ASSERT_TRUE(renderer->readPixels(pixels, pw, ph));
    }

    // At a design point (y up), on the 1:1 window of the fixture.
    Px at(float x, float y) const { return pixel(static_cast<int>(x), ph - 1 - static_cast<int>(y)); }
    // Row 0 is the top. The pixels must have been read by frame() before, and col and row must lie
    // inside pw x ph.
    Px pixel(int col, int row) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(row) * pw + col) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // The scene takes hold of the sprite here, so the returned pointer stays usable in later
    // frames although the sprite came from the pool.
    Sprite* add(Texture2D* t, Vec2 pos, int z = 0) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(pos);
        scene->addChild(s, z);
        return s;
    }

    std::unique_ptr<testing_support::EngineDriver> driver;
    testing_support::OffscreenDevice device;
    SdlRenderer* renderer = nullptr;
    Scene* scene = nullptr;
    bool started = false;
    std::vector<uint8_t> pixels;
    int pw = 0, ph = 0;
};

// Pictures are held to what this device takes, not to the stand-in limit.
TEST_F(RenderSdlTest, TheDevicesTextureLimitBoundsThePictures) {
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(renderer->getSdlRenderer(), &info), 0);
    // A renderer may report 0 when it states no limit, and then there is no number to compare
    // with. Otherwise the smaller side counts, since one limit serves for both width and height.
    if (info.max_texture_width > 0 && info.max_texture_height > 0) {
        EXPECT_EQ(renderer->getMaxTextureSize(), std::min(info.max_texture_width, info.max_texture_height));
    }
    EXPECT_EQ(Texture2D::getMaxSize(), renderer->getMaxTextureSize());
}

TEST_F(RenderSdlTest, SpriteFromFileLandsWhereItsBoxSays) {
    Sprite* s = Sprite::create("red_40x20.png");
    s->setPosition(20, 15);  // box 0..40 x 5..25, y up
    scene->addChild(s);
    frame();
    ASSERT_EQ(pw, kW);
    ASSERT_EQ(ph, kH);
    EXPECT_TRUE(near(at(20, 15), {255, 0, 0, 255}));
    // This point and the next sit within two points of opposite corners of the box, so a small
    // shift or a wrong size already shows.
    EXPECT_TRUE(near(at(1, 6), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(38, 23), {255, 0, 0, 255}));
    // Outside on every side: the clear colour. Row 2 from the top is y 45 up.
    EXPECT_TRUE(near(at(45, 15), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(20, 2), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(20, 28), {0, 0, 0, 255}));
}

TEST_F(RenderSdlTest, AScreenshotTakenInAFrameIsThePictureThatFrameDrew) {
    // With the capture off, a frame that has been shown cannot be read back unless it was asked
    // for beforehand.
    renderer->setCaptureEveryFrame(false);
    renderer->setClearColor({0.2f, 0.4f, 0.6f, 1});
    // Overlapping and half clear: the blending is part of the picture.
    add(solidTexture(20, 20, {0, 0, 255, 255}, "blue"), {20, 20});
    // The colour bytes are premultiplied: full red at alpha 128 is stored as 128.
    add(solidTexture(16, 12, {128, 0, 0, 128}, "half red"), {28, 24}, 1);
    add(solidTexture(6, 30, {0, 200, 0, 200}, "green"), {50, 20}, -1);
    driver->run(scene);
    EXPECT_FALSE(renderer->readPixels(pixels, pw, ph)) << "a frame shown unasked leaves nothing to read";
    // The request has to come before the step, because it applies to the frame drawn next.
    renderer->captureNextFrame();
    driver->step();
    Picture shot;
    ASSERT_TRUE(renderer->readPixels(shot.px, shot.w, shot.h));

    // The same scene drawn into a texture, which is never shown.
    RefPtr<RenderTexture> same = RenderTexture::create(kW, kH);
    // The same clear colour as the renderer's, or the area without sprites would differ between
    // the two pictures.
    ASSERT_TRUE(same->beginWithClear(0.2f, 0.4f, 0.6f, 1));
    same->drawNode(scene);
    same->end();
    Picture drawn;
    ASSERT_TRUE(same->readPixels(drawn.px, drawn.w, drawn.h));
    ASSERT_EQ(shot.w, drawn.w);
    ASSERT_EQ(shot.h, drawn.h);
    // Every differing pixel is counted, but just the first three are described, so a wholly wrong
    // picture does not flood the log.
    int differing = 0;
    for (int y = 0; y < shot.h; ++y)
        for (int x = 0; x < shot.w; ++x)
            if (!near(shot.at(x, y), drawn.at(x, y), 1) && ++differing <= 3)
                ADD_FAILURE() << "at " << x << "," << y << ": " << near(shot.at(x, y), drawn.at(x, y), 1).message();
    EXPECT_EQ(differing, 0);
    // Guards against two equally blank pictures. Blue covers 10..30 both ways and the half red one
    // starts at (20, 18), so (14, 14) is pure blue; (2, 46) is the clear colour, 0.2 * 255 = 51
    // and so on.
    EXPECT_TRUE(near(shot.at(14, 14), {0, 0, 255, 255}));
    EXPECT_TRUE(near(shot.at(2, 46), {51, 102, 153, 255}));
}

TEST_F(RenderSdlTest, ColourAndOpacityTintThePicture) {
    Sprite* s = add(solidTexture(16, 16, {255, 255, 255, 255}, "white"), {32, 24});
    // White times green leaves (0, 255, 0); opacity 128 scales that to 128, and the black
    // background adds nothing but its alpha, which brings the result back to 255.
    s->setColor({0, 255, 0});
    s->setOpacity(128);
    frame();
    EXPECT_TRUE(near(at(32, 24), {0, 128, 0, 255}));
}

TEST_F(RenderSdlTest, OpacityCascadesFromParentAndHiddenNodesDrawNothing) {
    Node* parent = Node::create();
    // The child keeps its own full opacity, so a black pixel at its place can come only from the
    // parent's 0 handed down through this flag.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(0);
    scene->addChild(parent);
    Sprite* faded = Sprite::createWithTexture(solidTexture(8, 8, {255, 255, 255, 255}, "w1"));
    faded->setPosition(10, 10);
    parent->addChild(faded);
    Sprite* hidden = add(solidTexture(8, 8, {255, 255, 255, 255}, "w2"), {40, 10});
    hidden->setVisible(false);
    frame();
    EXPECT_TRUE(near(at(10, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(40, 10), {0, 0, 0, 255}));
}

TEST_F(RenderSdlTest, HalfTransparentPictureBlendsOverWhatIsBelow) {
    add(solidTexture(20, 20, {0, 0, 255, 255}, "blue"), {32, 24});
    // Blue gets 128 from this picture and 255 * 127 / 255 = 127 from below, 255 in all; red and
    // green get their 128 from the picture alone.
    add(TextureCache::getInstance()->addImage("white_half_alpha_8x8.png"), {32, 24});
    frame();
    // Premultiplied: white at 128/255 over blue.
    EXPECT_TRUE(near(at(32, 24), {128, 128, 255, 255}));
}

TEST_F(RenderSdlTest, LaterZOrderDrawsOnTopWhateverTheOrderOfAdding) {
    // Red goes in first, so drawing in the order of adding would leave blue on top.
    add(solidTexture(10, 10, {255, 0, 0, 255}, "r"), {20, 20}, 5);
    add(solidTexture(10, 10, {0, 0, 255, 255}, "b"), {20, 20}, 1);
    frame();
    EXPECT_TRUE(near(at(20, 20), {255, 0, 0, 255}));
}

TEST_F(RenderSdlTest, FlipAndRotationMoveThePictureHalves) {
    Texture2D* halves = TextureCache::getInstance()->addImage("halves_8x4.png");  // red | blue
    Sprite* plain = add(halves, {20, 12});
    // The box is x 4..36 with the colours meeting at x = 20, so the samples at 10 and 30 lie one
    // in each half.
    plain->setScale(4);  // 32 x 16
    Sprite* flipped = add(halves, {20, 36});
    flipped->setScale(4);
    flipped->setFlippedX(true);
    Sprite* turned = add(halves, {52, 24});
    // Turned, the 32 x 16 picture stands upright over x 44..60 and y 8..40, with the halves
    // meeting at y = 24; the samples at 34 and 14 lie on either side.
    turned->setScale(4);
    turned->setRotation(90);  // clockwise: the left (red) half goes to the top
    frame();
    EXPECT_TRUE(near(at(10, 12), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(30, 12), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(10, 36), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(30, 36), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(52, 34), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(52, 14), {0, 0, 255, 255}));
}

TEST_F(RenderSdlTest, TextureRectShowsOnlyThatPart) {
    Texture2D* t = TextureCache::getInstance()->addImage("top_green_4x8.png");  // top half green
    // The rect counts from the top of the picture, so a rect at y = 0 picks the green half.
    Sprite* s = Sprite::createWithTexture(t, Rect{0, 0, 4, 4});
    // 4 x 4 becomes 20 x 20, covering y 14..34. The samples at 16 and 32 are close to both edges,
    // where the other half of the picture would show through first. The content size stays
    // unscaled.
    s->setScale(5);
    s->setPosition(32, 24);
    scene->addChild(s);
    frame();
    EXPECT_EQ(s->getContentSize(), Size(4, 4));
    EXPECT_TRUE(near(at(32, 24), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(32, 16), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(32, 32), {0, 255, 0, 255}));
}

struct BlendCase {
    const char* name;
    BlendFunc blend;
    // Together with source this gives the two inputs of the blend: clear is what the sprite finds
    // in the frame, source is what it draws over it.
    Color4F clear;
    Color4B source;  // premultiplied
    Px expected;
};

// The fixture is a gtest Test already, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RenderSdlBlendTest : public RenderSdlTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RenderSdlBlendTest, AnyPairOfFactorsReachesTheDevice) {
    if (!renderer->supportsCustomBlend()) GTEST_SKIP() << "this SDL renderer has no custom blend modes";
    const BlendCase& c = GetParam();
    renderer->setClearColor(c.clear);
    Sprite* s = add(solidTexture(16, 16, c.source, c.name), {32, 24});
    s->setBlendFunc(c.blend);
    frame();
    EXPECT_TRUE(near(at(32, 24), c.expected)) << c.name;
}

// Additive adds up alpha as well, 255 + 255 held at 255. Erase multiplies the background by 1 - 1
// = 0. Multiply takes green as 255 * 0.5, about 128, and red as 0. Replace writes the source even
// where it is fully transparent, so the white background is gone.
INSTANTIATE_TEST_SUITE_P(
    Factors, RenderSdlBlendTest,
    ::testing::Values(
        BlendCase{"additive", {BlendFactor::One, BlendFactor::One}, {0, 0, 1, 1}, {255, 0, 0, 255}, {255, 0, 255, 255}},
        // An opaque shape erases what it covers (a render mask's cut-out).
        BlendCase{
            "erase", {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}, {1, 1, 1, 1}, {255, 0, 0, 255}, {0, 0, 0, 0}},
        BlendCase{"multiply",
                  {BlendFactor::DstColor, BlendFactor::Zero},
                  {1, 0.5f, 1, 1},
                  {0, 255, 255, 255},
                  {0, 128, 255, 255}},
        BlendCase{"replace", BlendFunc::DISABLE, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderSdlTest, AlphaOnlyWriteMaskKeepsTheColourChannels) {
    if (!renderer->supportsCustomBlend()) GTEST_SKIP() << "this SDL renderer has no custom blend modes";
    renderer->setClearColor({1, 1, 1, 1});
    Sprite* s = add(solidTexture(16, 16, {255, 0, 0, 255}, "red"), {32, 24});
    s->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});
    // Without the mask this blend gives (0, 0, 0, 0), as in the erase case above. With it the
    // alpha still falls to 0 while the white stays in the colour channels.
    renderer->setGlobalColorMask({false, false, false, true});
    frame();
    EXPECT_TRUE(near(at(32, 24), {255, 255, 255, 0}));
    EXPECT_TRUE(near(at(2, 2), {255, 255, 255, 255}));
}

TEST_F(RenderSdlTest, ConsecutiveDrawsOfOneTextureAreOneGeometryCall) {
    Texture2D* a = solidTexture(4, 4, {255, 0, 0, 255}, "a");
    Texture2D* b = solidTexture(4, 4, {0, 255, 0, 255}, "b");
    // The draws form three runs: five of a, one of b, one of a. The b in between ends the first
    // run, so the last a needs a call of its own. Seven sprites of two triangles make 14.
    for (int i = 0; i < 5; ++i) add(a, {5.0f + i * 5, 10});
    add(b, {5, 30});
    add(a, {15, 30});
    frame();
    EXPECT_EQ(renderer->getStats().geometryCalls, 3u);
    EXPECT_EQ(renderer->getStats().triangles, 14u);
    EXPECT_TRUE(near(at(25, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(5, 30), {0, 255, 0, 255}));
}

TEST_F(RenderSdlTest, RenderTargetMapsPointsToTexelsAndDrawsBackAsASprite) {
    driver->run(scene);
    // Made after the first frame, which drains the pool; the sprite is added
    // to the scene below, the red one is drawn by hand.
    Texture2D* target = Texture2D::createEmpty(32, 16, "target");
    Sprite* red = Sprite::createWithTexture(solidTexture(8, 8, {255, 0, 0, 255}, "r8"));
    red->setAnchorPoint({0, 0});
    red->setPosition(0, 0);  // the target's bottom left corner
    ASSERT_TRUE(renderer->beginRenderTarget(target));
    renderer->clear({0, 0, 0, 0});
    // Visited by hand with the identity, so a point of the sprite is a texel of the target and the
    // scene plays no part.
    red->visit(renderer, AffineTransform::identity());
    std::vector<uint8_t> tp;
    int tw = 0, th = 0;
    // Read before endRenderTarget, while the target is the one being drawn to; the sizes checked
    // below are therefore the target's 32 x 16 and not the window's.
    ASSERT_TRUE(renderer->readPixels(tp, tw, th));
    renderer->endRenderTarget();
    ASSERT_EQ(tw, 32);
    ASSERT_EQ(th, 16);
    // Rows count from the top here. The square fills y 0..8 from the bottom, which is rows 8..15:
    // row 14 is inside, row 2 above it, and column 20 to its right.
    auto texel = [&](int col, int row) {
        return Px{tp[(row * tw + col) * 4], tp[(row * tw + col) * 4 + 1], tp[(row * tw + col) * 4 + 2],
                  tp[(row * tw + col) * 4 + 3]};
    };
    EXPECT_TRUE(near(texel(2, 14), {255, 0, 0, 255}));  // bottom rows, top row first
    EXPECT_TRUE(near(texel(2, 2), {0, 0, 0, 0}));
    EXPECT_TRUE(near(texel(20, 14), {0, 0, 0, 0}));

    Sprite* shown = Sprite::createWithTexture(target);
    shown->setAnchorPoint({0, 0});
    scene->addChild(shown);
    // The scene was run at the top of the test, so frame() has to step it.
    started = true;
    frame();
    EXPECT_TRUE(near(at(2, 2), {255, 0, 0, 255}));
    // The target is transparent here, so the black background shows through.
    EXPECT_TRUE(near(at(20, 2), {0, 0, 0, 255}));
}

TEST_F(RenderSdlTest, GlyphsAddedToAPageAfterItWasDrawnShowToo) {
    // The font comes from the system and not from the test data, so the test is skipped where it
    // is not installed.
    FileUtils::getInstance()->setSearchPaths({"/usr/share/fonts/truetype/liberation"});
    if (!FileUtils::getInstance()->isFileExist("LiberationSans-Regular.ttf")) GTEST_SKIP() << "no fonts-liberation";
    // Solid upright bars, so the letter's centre is ink.
    Label* first = Label::createWithTTF("I", "LiberationSans-Regular.ttf", 40);
    first->setTextColor({255, 0, 0, 255});
    first->setPosition(16, 24);
    scene->addChild(first);
    frame();
    Sprite* bar = first->getLetter(0);
    ASSERT_NE(bar, nullptr);
    // The letter's position is given in the label's space and has to be converted before a pixel
    // can be looked up.
    Vec2 c = first->convertToWorldSpace(bar->getPosition());
    EXPECT_TRUE(near(at(c.x, c.y), {255, 0, 0, 255}, 40));

    Label* second = Label::createWithTTF("l", "LiberationSans-Regular.ttf", 40);
    second->setTextColor({0, 255, 0, 255});
    second->setPosition(48, 24);
    scene->addChild(second);
    frame();
    // The point of the test: the second letter must have gone into the page that the first frame
    // already drew. On a page of its own it would show even if changes to a drawn page never
    // reached the device.
    ASSERT_EQ(second->getLetter(0)->getTexture(), bar->getTexture());
    c = second->convertToWorldSpace(second->getLetter(0)->getPosition());
    EXPECT_TRUE(near(at(c.x, c.y), {0, 255, 0, 255}, 40));
    // TearDown empties the texture cache but does not name the font cache, so the test empties
    // that itself.
    TtfFont::purgeCache();
}

TEST(RenderSdlViewTest, DesignPointsAreStretchedOverTheOutput) {
    testing_support::EngineDriver driver({128, 96});
    // 128 / 64 and 96 / 48 are both 2, so each design point covers 2 x 2 pixels.
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(64, 48, ResolutionPolicy::EXACT_FIT);
    testing_support::OffscreenDevice device;
    if (!device.open(128, 96)) GTEST_SKIP() << device.whyNot();
    {
        SdlRenderer& renderer = *device.renderer();
        Scene* scene = Scene::create();
        Sprite* s = Sprite::createWithTexture(solidTexture(10, 10, {255, 255, 0, 255}, "y"));
        s->setAnchorPoint({0, 0});
        scene->addChild(s);  // design 0..10 each way: pixels 0..20, bottom rows
        driver.run(scene);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer.readPixels(px, w, h));
        ASSERT_EQ(w, 128);
        // Alpha is filled in as 255, which leaves just the colour to compare.
        auto p = [&](int col, int row) {
            return Px{px[(row * w + col) * 4], px[(row * w + col) * 4 + 1], px[(row * w + col) * 4 + 2], 255};
        };
        // The square ends at pixel 20 both ways: 18 is inside, while 23 is outside, tried once to
        // the right and once above. Without the stretching it would end at 10 and this first check
        // would fail.
        EXPECT_TRUE(near(p(18, 95 - 18), {255, 255, 0, 255}));
        EXPECT_TRUE(near(p(23, 95 - 5), {0, 0, 0, 255}));
        EXPECT_TRUE(near(p(5, 95 - 23), {0, 0, 0, 255}));
        // Done while the device is open, because the device is destroyed before the driver, in
        // reverse order of declaration.
        Director::getInstance()->reset();
    }
}

TEST_F(RenderSdlTest, AClippingLayoutCutsWhatItsChildrenDrawOutsideIt) {
    Layout* box = Layout::create();
    box->setContentSize({20, 16});
    box->setPosition(10, 8);  // covers x 10..30, y 8..24
    box->setClippingEnabled(true);
    Sprite* big = Sprite::createWithTexture(solidTexture(kW, kH, {0, 255, 0, 255}));
    big->setPosition(kW / 2.0f - 10, kH / 2.0f - 8);  // the whole window, in the box's space
    box->addChild(big);
    scene->addChild(box);
    add(solidTexture(4, 4, {255, 0, 0, 255}), {50, 40});  // drawn after the clip is gone
    frame();
    // Two points inside the box, the second right by its lower left corner, then one to the right,
    // one above and one beyond that corner. The green sprite covers all five, so black can come
    // only from the clip.
    EXPECT_TRUE(near(at(20, 16), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(11, 9), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(35, 16), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(20, 30), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(5, 4), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(50, 40), {255, 0, 0, 255}));
}

}  // namespace

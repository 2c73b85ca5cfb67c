// Render textures on the SDL backend's offscreen driver: drawing into them,
// cutting into them through a write mask, reading and saving them.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/OffscreenDevice.h"
#include "tests/support/PixelCheck.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using testing_support::near;
using testing_support::Picture;
using testing_support::Px;
using testing_support::solidSquare;
using testing_support::solidTexture;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
// read the picture still goes back to the caller.
Picture read(RenderTexture* rt) {
    Picture p;
    EXPECT_TRUE(rt->readPixels(p.px, p.w, p.h));
    EXPECT_EQ(p.w, rt->getPixelsWide());
    EXPECT_EQ(p.h, rt->getPixelsHigh());
    return p;
}

// A PNG on disk, straight alpha as stored.
Picture load(const std::string& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    // A file that cannot be loaded gives back the picture without pixels. Callers compare the size
    // or the written flag before they look at a pixel.
    if (!raw) return p;
    // RGBA32 means the byte order R, G, B, A on any machine, whatever layout the file was loaded
    // in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    p.w = s->w;
    p.h = s->h;
    p.px.resize(static_cast<size_t>(p.w) * p.h * 4);
    // Copied row by row, since a surface row may be padded: pitch can be larger than 4 * w.
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.px[static_cast<size_t>(y) * p.w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(p.w) * 4);
    SDL_FreeSurface(s);
    return p;
}

class RenderTextureTest : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 48;

    void SetUp() override {
        driver = std::make_unique<testing_support::EngineDriver>(Size{kW, kH});
        // The process id keeps test processes that run side by side out of each other's directory.
        // What an earlier process with the same id left behind is removed first.
        dir = fs::temp_directory_path() / ("rendertexture-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        FileUtils::getInstance()->setWritablePath(dir.string());
        // Asking for custom blending here skips the whole fixture where it is lacking, so the
        // erase tests need no check of their own.
        if (!device.open(kW, kH, testing_support::OffscreenDevice::Needs::CustomBlend)) GTEST_SKIP() << device.whyNot();
        renderer = device.renderer();
        scene = Scene::create();
        // The scene runs from the start, so the tests just step the driver.
        driver->run(scene);
    }

    void TearDown() override {
        // The driver goes first, while the device and its renderer still exist; the directory is
        // removed at the end.
        driver.reset();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
        device.close();
        fs::remove_all(dir);
    }

    // Kept alive across frames like a node some scene holds.
    RenderTexture* make(int w, int h) {
        RenderTexture* rt = RenderTexture::create(w, h);
        scene->addChild(rt);
        return rt;
    }

    std::unique_ptr<testing_support::EngineDriver> driver;
    testing_support::OffscreenDevice device;
    SdlRenderer* renderer = nullptr;
    Scene* scene = nullptr;
    fs::path dir;
};

TEST_F(RenderTextureTest, StartsTransparentAndTakesNodesWithTheirOwnTransformAndChildren) {
    RenderTexture* rt = make(32, 16);
    // Read before any pass, so this is the state a new texture starts in.
    EXPECT_TRUE(near(read(rt).at(5, 5), {0, 0, 0, 0}));

    // The node hangs under a moved parent elsewhere; only its own transform
    // places it in the texture.
    Node* elsewhere = Node::create();
    elsewhere->setPosition(200, 200);
    scene->addChild(elsewhere);
    Sprite* red = solidSquare(8, {255, 0, 0, 255}, {4, 4});
    elsewhere->addChild(red);
    Sprite* green = solidSquare(4, {0, 255, 0, 255}, {20, 4});  // child: red's (0,0) is its bottom left
    red->addChild(green);

    // Checked with ASSERT, because without a pass under way the draw below would not go into the
    // texture.
    ASSERT_TRUE(rt->begin());
    rt->drawNode(red);
    rt->end();
    Picture p = read(rt);
    // Red covers 0..8 both ways. Its lower left corner is the texture's origin, so green, placed
    // at (20, 4) inside red, is found at (20, 4) here as well. With the parent's (200, 200)
    // counted in, both would fall outside the 32 x 16 texture.
    EXPECT_TRUE(near(p.at(4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(20, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(near(p.at(12, 12), {0, 0, 0, 0}));

    // A later change of the node shows only after another pass.
    red->setPosition(28, 12);
    EXPECT_TRUE(near(read(rt).at(4, 4), {255, 0, 0, 255}));
}

TEST_F(RenderTextureTest, ItsSpriteShowsThePictureWhereTheNodeStands) {
    RenderTexture* rt = make(kW, kH);
    // The texture is as large as the window and centred in it, so a point in the texture is the
    // same point on the screen.
    rt->setPosition(kW / 2.0f, kH / 2.0f);
    ASSERT_TRUE(rt->beginWithClear(0, 0, 1, 1));
    rt->drawNode(solidSquare(8, {255, 0, 0, 255}, {10, 10}));
    rt->end();
    // The passes above changed just the texture; this frame draws the scene, and with it the
    // texture's sprite.
    driver->step();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(px, w, h));
    auto screen = [&](int x, int y) {
        const uint8_t* q = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return Px{q[0], q[1], q[2], q[3]};
    };
    EXPECT_TRUE(near(screen(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(screen(40, 30), {0, 0, 255, 255}));
}

// The texture's sprite is drawn only around what was drawn into it, which
// must give every pixel as drawing all of it does: turned, scaled and at
// half-point places, over a picture whose neighbouring pixels all differ.
TEST_F(RenderTextureTest, ItsSpriteDrawnAroundItsInkGivesTheSamePixels) {
    std::vector<uint8_t> noise(static_cast<size_t>(kW) * kH * 4);
    // One pixel to the right adds 4 * 37 = 148 to a channel modulo 251, and one row down adds 185,
    // so neighbours never match and a picture shifted by one pixel would show. Every fourth byte
    // is an opaque alpha.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i * 37) % 251);
    Sprite* backdrop = Sprite::createWithTexture(Texture2D::createWithPixels(kW, kH, noise, "noise"));
    backdrop->setPosition(kW / 2.0f, kH / 2.0f);
    scene->addChild(backdrop, -1);
    RenderTexture* rt = make(kW, kH);
    ASSERT_TRUE(rt->begin());
    rt->drawNode(solidSquare(6, {200, 40, 0, 200}, {20.5f, 14}));
    rt->drawNode(solidSquare(3, {0, 90, 90, 90}, {27, 19.5f}));
    rt->end();
    struct Pose {
        Vec2 at;
        float rotation, scale;
    };
    // The first pose falls on whole pixels, the second halfway between them, the third is turned
    // and shrunk, and the last is turned the other way and enlarged beyond the window.
    for (const Pose& pose :
         {Pose{{32, 24}, 0, 1}, Pose{{30.5f, 23.5f}, 0, 1}, Pose{{33, 22}, 30, 0.8f}, Pose{{30, 26}, -75, 1.7f}}) {
        SCOPED_TRACE(pose.rotation);
        rt->setPosition(pose.at);
        rt->setRotation(pose.rotation);
        rt->setScale(pose.scale);
        driver->step();
        std::vector<uint8_t> around, whole;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->readPixels(around, w, h));
        // Taken before the next step, whose frame brings figures of its own.
        const size_t callsAround = renderer->getStats().geometryCalls;
        rt->getTexture()->setInkCleared(false);  // as if inked all over: drawn whole
        driver->step();
        ASSERT_TRUE(renderer->readPixels(whole, w, h));
        // The sprite is drawn in both frames, so the number of calls stays the same and only the
        // area it covers changes.
        EXPECT_EQ(renderer->getStats().geometryCalls, callsAround);
        // Compared byte for byte with no tolerance, since both frames sample the same texture in
        // the same pose.
        EXPECT_TRUE(around == whole) << "a pixel differs";
        // Back to what it knew: the two stamps.
        ASSERT_TRUE(rt->beginWithClear(0, 0, 0, 0));
        rt->drawNode(solidSquare(6, {200, 40, 0, 200}, {20.5f, 14}));
        rt->drawNode(solidSquare(3, {0, 90, 90, 90}, {27, 19.5f}));
        rt->end();
    }

    // Nothing drawn into it: its sprite changes no pixel and is left out.
    rt->clear(0, 0, 0, 0);
    driver->step();
    EXPECT_EQ(renderer->getStats().geometryCalls, 1u) << "the backdrop alone";
}

TEST_F(RenderTextureTest, ClearingTakesStraightColourIntoThePremultipliedTexture) {
    RenderTexture* rt = make(8, 8);
    // Premultiplying gives 1 * 0.5 * 255, about 128, for red and 0.5 * 0.5 * 255, about 64, for
    // green; alpha itself is 128.
    rt->clear(1, 0.5f, 0, 0.5f);
    EXPECT_TRUE(near(read(rt).at(3, 3), {128, 64, 0, 128}));
}

struct EraseCase {
    const char* name;
    ColorMask mask;
    Px expected;
};

class RenderTextureEraseTest : public RenderTextureTest, public ::testing::WithParamInterface<EraseCase> {};

// The cut of a render mask: a half-transparent stamp with (zero, one minus
// source alpha) over an opaque texture.
TEST_P(RenderTextureEraseTest, StampLowersWhatTheMaskLetsThrough) {
    const EraseCase& c = GetParam();
    RenderTexture* rt = make(32, 16);
    Sprite* stamp = solidSquare(8, {128, 128, 128, 128}, {8, 8});  // white at alpha 128, premultiplied
    stamp->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});

    ASSERT_TRUE(rt->beginWithClear(0.8f, 0.4f, 0.2f, 1));
    // Set after the clear, so the clear fills all four channels and the mask bears on the stamp
    // alone.
    rt->setColorMask(c.mask);
    rt->drawNode(stamp);
    rt->setColorMask({});
    rt->end();
    // A mask left on the renderer would also limit whatever is drawn after this pass.
    EXPECT_EQ(renderer->getGlobalColorMask(), ColorMask{});

    Picture p = read(rt);
    EXPECT_TRUE(near(p.at(8, 8), c.expected)) << c.name;
    // The stamp covers x 4..12, so this point must still hold the clear colour: 0.8 * 255 = 204,
    // and so on.
    EXPECT_TRUE(near(p.at(24, 8), {204, 102, 51, 255})) << c.name;
}

// The stamp's alpha of 128 leaves 127 / 255 of what is below. Alpha 255 becomes 127 in both cases;
// with all channels open the colours shrink too, 204 to 102, 102 to 51 and 51 to 25.
INSTANTIATE_TEST_SUITE_P(
    Masks, RenderTextureEraseTest,
    ::testing::Values(EraseCase{"alphaOnlyKeepsColour", {false, false, false, true}, {204, 102, 51, 127}},
                      EraseCase{"allChannelsScaleColourToo", {}, {102, 51, 25, 127}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTextureTest, MaskStaysWithTheTextureAndIsLiftedAtTheEndOfEachPass) {
    RenderTexture* rt = make(16, 16);
    // Set outside a pass: the texture keeps the mask, and begin() puts it on the renderer.
    rt->setColorMask({false, false, false, true});
    ASSERT_TRUE(rt->begin());
    EXPECT_EQ(renderer->getGlobalColorMask(), (ColorMask{false, false, false, true}));
    rt->end();
    EXPECT_EQ(renderer->getGlobalColorMask(), ColorMask{});
    // Nested in another pass, the outer pass gets its own mask back.
    RenderTexture* outer = make(16, 16);
    ASSERT_TRUE(outer->begin());
    ASSERT_TRUE(rt->begin());
    rt->end();
    // The outer pass has the default mask, so this shows that the inner end() did not leave its
    // own behind.
    EXPECT_EQ(renderer->getGlobalColorMask(), ColorMask{});
    outer->end();
}

struct SaveCase {
    const char* name;
    // Without alpha the picture is written as it looks over black, with every pixel opaque.
    bool withAlpha;
    Px halfWhite, red, empty;  // straight, as a PNG stores them
};

class RenderTextureSaveTest : public RenderTextureTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(RenderTextureSaveTest, RoundTripThroughThePngKeepsWhatWasDrawn) {
    const SaveCase& c = GetParam();
    RenderTexture* rt = make(32, 16);
    ASSERT_TRUE(rt->begin());
    // The squares cover x 2..10 and x 14..22, so the three samples below fall into the first, the
    // second and the empty area.
    rt->drawNode(solidSquare(8, {128, 128, 128, 128}, {6, 8}));
    rt->drawNode(solidSquare(8, {255, 0, 0, 255}, {18, 8}));
    rt->end();

    int calls = 0;
    bool written = false;
    std::string path;
    // The callback runs during a later step and writes to these locals by reference, so they have
    // to outlive that step.
    rt->saveToFile("shot.png", c.withAlpha, [&](bool ok, const std::string& p) {
        ++calls;
        written = ok;
        path = p;
    });
    EXPECT_EQ(calls, 0) << "the save belongs to the drawing of the frame";
    driver->step();
    // Has to hold before the rest makes sense, because path is set by the callback alone.
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(written);
    EXPECT_EQ(path, FileUtils::getInstance()->getWritablePath() + "shot.png");

    Picture png = load(path);
    ASSERT_EQ(png.w, 32);
    ASSERT_EQ(png.h, 16);
    // White at alpha 128 is held as 128 in the texture. Saved with alpha it is divided back to
    // 255; saved without, the 128 stays as grey over black. The tolerance of 3 allows for rounding
    // in that division.
    EXPECT_TRUE(near(png.at(6, 8), c.halfWhite, 3)) << c.name;
    EXPECT_TRUE(near(png.at(18, 8), c.red)) << c.name;
    EXPECT_TRUE(near(png.at(28, 2), c.empty)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RenderTextureSaveTest,
    ::testing::Values(SaveCase{"rgba", true, {255, 255, 255, 128}, {255, 0, 0, 255}, {0, 0, 0, 0}},
                      SaveCase{"rgbOverBlack", false, {128, 128, 128, 255}, {255, 0, 0, 255}, {0, 0, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTextureTest, SaveKeepsTheTextureAliveUntilItIsWritten) {
    RenderTexture* rt = RenderTexture::create(8, 8);  // held by nothing but the pool
    rt->clear(0, 1, 0, 1);
    bool written = false;
    std::string path;
    rt->saveToFile("kept.png", true, [&](bool ok, const std::string& p) {
        written = ok;
        path = p;
    });
    // Takes away the pool's hold before the file is written, so the pending save is what keeps the
    // texture and its picture.
    AutoreleasePool::instance().clear();
    driver->step();
    ASSERT_TRUE(written);
    EXPECT_TRUE(near(load(path).at(4, 4), {0, 255, 0, 255}));
}

TEST_F(RenderTextureTest, SaveThatCannotWriteReportsFailure) {
    // A file where the writable directory should be: no one, root included,
    // can make a directory inside it.
    std::ofstream(dir / "not-a-dir") << "x";
    FileUtils::getInstance()->setWritablePath((dir / "not-a-dir" / "inner").string());
    RenderTexture* rt = make(8, 8);
    int calls = 0;
    // Starts as true, so the false expected below must have come from the callback.
    bool written = true;
    std::string path;
    rt->saveToFile("shot.png", true, [&](bool ok, const std::string& p) {
        ++calls;
        written = ok;
        path = p;
    });
    driver->step();
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(written);
    // The callback is told the full path even when the save fails, so the caller can name the
    // file.
    EXPECT_EQ(path, (dir / "not-a-dir" / "inner" / "shot.png").string());
    EXPECT_FALSE(fs::exists(path));
    bool logged = false;
    for (const std::string& line : driver->logLines()) logged |= line.find("cannot save") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(RenderTextureNoDeviceTest, WithoutARendererNothingIsDrawnAndASaveFails) {
    testing_support::EngineDriver driver({64, 48});
    Director::getInstance()->setRenderer(nullptr);  // the driver's null renderer counts as one
    driver.run(Scene::create());
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    driver.runningScene()->addChild(rt);
    EXPECT_FALSE(rt->begin());
    EXPECT_FALSE(rt->begin());
    // Called after a failed begin() on purpose: drawing and ending with no pass under way must do
    // nothing.
    rt->drawNode(Sprite::create());
    rt->end();
    int calls = 0;
    bool written = true;
    rt->saveToFile("shot.png", true, [&](bool ok, const std::string&) {
        ++calls;
        written = ok;
    });
    // The callback still comes with the frame, once, even though there is nothing to read the
    // picture from.
    driver.step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(written);
    size_t noRenderer = 0;
    for (const std::string& line : driver.logLines()) noRenderer += line.find("no renderer") != std::string::npos;
    // Two failed begins and a save leave a single line in the log, so a texture drawn every frame
    // would not fill it.
    EXPECT_EQ(noRenderer, 1u);
}

TEST(RenderTextureNoDeviceTest, NoTextureOfNoSize) {
    testing_support::EngineDriver driver;
    // Zero and negative sizes both give null, and one bad side is enough.
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    RenderTexture* rt = RenderTexture::create(1024, 768);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(1024, 768));
    rt->setPosition(512, 384);
    // The node is anchored at the centre of its picture: 512 - 1024 / 2 = 0 and 384 - 768 / 2 = 0.
    EXPECT_EQ(rt->getBoundingBox(), Rect(0, 0, 1024, 768));
}

}  // namespace

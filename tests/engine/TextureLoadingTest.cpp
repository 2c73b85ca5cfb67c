// Pictures from files are sized by their headers, decoded only when a device
// needs their pixels, and let go once uploaded unless something reads them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/OffscreenDevice.h"
#include "tests/support/PixelCheck.h"

using namespace engine;

namespace {

using testing_support::near;
using testing_support::Px;

// Gives an empty vector when the file cannot be read.
std::vector<uint8_t> file(const std::string& name) {
    auto bytes = FileUtils::getInstance()->getDataFromFile(name);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// The first pixel as its four channel bytes. The vector must hold at least four bytes, as the
// indexing is unchecked.
Px first(const std::vector<uint8_t>& px) { return {px[0], px[1], px[2], px[3]}; }

// The device starts closed, and a test that needs one opens it itself. The others see loading
// without a device, and play the renderer's part by calling pixelsForUpload() and uploaded().
class TextureLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<testing_support::EngineDriver>(Size{64, 48});
        FileUtils::getInstance()->setResourceRoot(CLEANUP_TEST_DATA "/render");
    }
    // The driver is held by pointer so that it can go first, then the cached textures, and the
    // device last, after everything that may have put something on it.
    void TearDown() override {
        driver.reset();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
        device.close();
    }
    std::unique_ptr<testing_support::EngineDriver> driver;
    testing_support::OffscreenDevice device;
};

// Just enough of a PNG to read its size: 16 fixed bytes, then width and height as four bytes each,
// highest first, so 40 becomes 0, 0, 0, 40. It ends there, at 24 bytes, with nothing that could be
// decoded.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    return b;
}

// A JPEG's markers up to its frame header: an APP0 block, then `sof`.
std::vector<uint8_t> jpegHeader(uint8_t sof, int w, int h) {
    std::vector<uint8_t> b = {0xff, 0xd8, 0xff, 0xe0, 0, 6, 'J', 'F', 'I', 'F'};
    // Height comes before width, each as two bytes with the high one first: 640x480 is written 1,
    // 224, 2, 128. The 11 is the block's length, counting its own two bytes but not the marker.
    // Sizes above 65535 would lose their upper bits.
    const std::vector<uint8_t> frame = {0xff,
                                        sof,
                                        0,
                                        11,
                                        8,
                                        static_cast<uint8_t>(h >> 8),
                                        static_cast<uint8_t>(h),
                                        static_cast<uint8_t>(w >> 8),
                                        static_cast<uint8_t>(w),
                                        1,
                                        1,
                                        0x11,
                                        0};
    b.insert(b.end(), frame.begin(), frame.end());
    return b;
}

TEST(TextureHeader, SizesComeFromPngAndJpegHeadersOnlyWhenSane) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // Empty means that reading must fail.
        std::optional<std::pair<int, int>> size;
    };
    std::vector<uint8_t> truncated = pngHeader(40, 20);
    // 20 bytes keep the whole width but end before the height, so a reader that checks only for
    // the width would run past the end.
    truncated.resize(20);
    // The Huffman row has the same layout as a real frame header and differs only in its marker
    // byte, so a reader that takes any block in that range for a frame would wrongly report 33x17.
    const Case cases[] = {
        {"png", pngHeader(40, 20), std::pair{40, 20}},
        {"png of no width", pngHeader(0, 20), std::nullopt},
        {"png larger than any stand-in should be", pngHeader(100000, 20), std::nullopt},
        {"png cut short", truncated, std::nullopt},
        {"baseline jpeg after an app block", jpegHeader(0xc0, 640, 480), std::pair{640, 480}},
        {"progressive jpeg", jpegHeader(0xc2, 33, 17), std::pair{33, 17}},
        {"jpeg huffman table is no frame", jpegHeader(0xc4, 33, 17), std::nullopt},
        {"not a picture", {'t', 'e', 'x', 't'}, std::nullopt},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        const bool read = Texture2D::readImageSize(c.bytes, w, h);
        EXPECT_EQ(read, c.size.has_value()) << c.what;
        // Also skips when a size was read but none expected: the check above has already failed
        // then, and c.size must not be dereferenced while empty.
        if (!read || !c.size) continue;
        EXPECT_EQ(std::pair(w, h), *c.size) << c.what;
    }
}

TEST_F(TextureLoadingTest, APictureIsSizedByItsHeaderAndDecodedWhenItsPixelsAreWanted) {
    Texture2D* t = TextureCache::getInstance()->addImage("red_40x20.png");
    EXPECT_EQ(t->getContentSize(), Size(40, 20));
    EXPECT_FALSE(t->holdsPixels());
    EXPECT_TRUE(t->needsDecode());
    // Decodes on demand, into four bytes per pixel: 40 * 20 * 4 = 3200.
    const auto& px = t->pixelsForUpload();
    ASSERT_EQ(px.size(), 40u * 20 * 4);
    EXPECT_TRUE(near(first(px), {255, 0, 0, 255}));
    // Stands for the renderer's report that the upload is done; no device is open in this test.
    t->uploaded();
    EXPECT_FALSE(t->holdsPixels()) << "once on the device, the copy in memory goes";
    // A device that lost its copy gets the same pixels again, from the file.
    EXPECT_TRUE(near(first(t->pixelsForUpload()), {255, 0, 0, 255}));
    EXPECT_FALSE(t->isPlaceholder());
    // Whoever reads the pixels keeps them.
    EXPECT_EQ(t->getPixels().size(), 40u * 20 * 4);
    // The same call that dropped the pixels before now leaves them, because getPixels() was called
    // in between.
    t->uploaded();
    EXPECT_TRUE(t->holdsPixels());
}

TEST_F(TextureLoadingTest, ABodyBrokenPastASaneHeaderStandsInAtTheHeadersSize) {
    std::vector<uint8_t> bytes = pngHeader(40, 20);
    // The 24 header bytes stay and filler follows up to 64, so the size can be read but the body
    // cannot be decoded.
    bytes.resize(64, 0x5a);
    RefPtr<Texture2D> t = Texture2D::createFromImageHeader(std::move(bytes), nullptr, "cut.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getContentSize(), Size(40, 20));
    // Cleared so that the count below covers only the line logged by the failed decode.
    driver->clearLog();
    EXPECT_EQ(t->pixelsForUpload().size(), 40u * 20 * 4) << "the hit box it was laid out with stays";
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(driver->logLines().size(), 1u);
    t->uploaded();
    EXPECT_TRUE(t->holdsPixels()) << "a stand-in cannot be had from the file again";
}

TEST_F(TextureLoadingTest, DecodedAheadOnAWorkerThePixelsAreTheSame) {
    const std::vector<uint8_t> bytes = file("halves_8x4.png");
    RefPtr<Texture2D> eager = Texture2D::createFromImageData(bytes, "eager");
    // The bytes are handed over as an rvalue, so a copy is passed and the original stays whole.
    RefPtr<Texture2D> ahead = Texture2D::createFromImageHeader(std::vector<uint8_t>(bytes), nullptr, "ahead");
    ASSERT_TRUE(eager && ahead);
    ahead->decodeAhead();
    EXPECT_FALSE(ahead->needsDecode()) << "under way";
    // Asking right after the start must still give the finished result, whether or not the worker
    // is done. The eager texture, decoded from the same bytes, is the reference.
    EXPECT_EQ(ahead->pixelsForUpload(), eager->getPixels());
}

TEST_F(TextureLoadingTest, DecodingTellsWhetherEveryPixelIsOpaque) {
    const std::pair<const char*, bool> cases[] = {
        {"red_40x20.png", true}, {"white_half_alpha_8x8.png", false}, {"broken.png", true}};  // a stand-in is opaque
    for (const auto& [name, opaque] : cases) {
        SCOPED_TRACE(name);
        RefPtr<Texture2D> t = TextureCache::getInstance()->addImage(name);
        if (t->needsDecode()) {
            EXPECT_FALSE(t->isOpaque()) << "not known before it is decoded";
        }
        // Called for the decode alone, which is what settles isOpaque(); the pixels are not used.
        t->pixelsForUpload();
        EXPECT_EQ(t->isOpaque(), opaque);
    }
}

// Decoded while the scene it replaces still holds its own, a scene's pictures
// would be in memory beside the old scene's: they wait for the old to go.
TEST_F(TextureLoadingTest, AReplacingScenesPicturesAreDecodedOnceTheOldScenesAreGone) {
    if (!device.open(64, 48)) GTEST_SKIP() << device.whyNot();
    // Creating the sprite puts its picture in the cache at once, so the texture can be looked up
    // before its scene has ever been shown.
    auto showing = [](const char* picture) {
        Scene* scene = Scene::create();
        Sprite* s = Sprite::create(picture);
        s->setPosition(20, 15);
        scene->addChild(s);
        return scene;
    };
    driver->run(showing("red_40x20.png"));
    ASSERT_NE(TextureCache::getInstance()->getTextureForKey("red_40x20.png"), nullptr);

    Director::getInstance()->replaceScene(showing("top_green_4x8.png"));
    Texture2D* next = TextureCache::getInstance()->getTextureForKey("top_green_4x8.png");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->needsDecode()) << "not yet: the old scene still shows";
    // This frame makes the switch: the old scene goes, its picture leaves the cache, and the new
    // one is decoded and uploaded. next is a plain pointer, kept valid by the new scene's sprite.
    driver->step();
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("red_40x20.png"), nullptr);
    EXPECT_FALSE(next->needsDecode()) << "on the device now";

    // A scene pushed over another leaves it in place: its pictures go at once.
    Director::getInstance()->pushScene(showing("halves_8x4.png"));
    Texture2D* pushed = TextureCache::getInstance()->getTextureForKey("halves_8x4.png");
    ASSERT_NE(pushed, nullptr);
    // No step has run since the push, so the decode was started by pushScene itself.
    EXPECT_FALSE(pushed->needsDecode()) << "under way";
    driver->step();
}

TEST_F(TextureLoadingTest, ADrawnPictureLetsGoOfItsPixelsAndANewDeviceStillShowsIt) {
    // In the second round the first device's copy is gone and the pixels in memory were let go
    // after the first upload, so showing the picture takes a fresh decode.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (!device.open(64, 48)) GTEST_SKIP() << device.whyNot();
        Scene* scene = Scene::create();
        Sprite* s = Sprite::create("red_40x20.png");
        s->setPosition(20, 15);
        scene->addChild(s);
        driver->run(scene);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(device.renderer()->readPixels(px, w, h));
        // Rows are read from the top while positions count from the bottom, so y 15 is row 48 - 15
        // = 33. The sprite's centre starts at byte (33 * 64 + 20) * 4 = 8528.
        EXPECT_TRUE(near(first(std::vector<uint8_t>(px.begin() + (static_cast<size_t>(h - 15) * w + 20) * 4, px.end())),
                         {255, 0, 0, 255}));
        EXPECT_FALSE(s->getTexture()->holdsPixels());
        EXPECT_FALSE(s->getTexture()->needsDecode()) << "on the device already: nothing to decode ahead";
        device.close();  // the device copy goes with it
    }
}

}  // namespace

// Pictures of a scene about to be shown are decoded on worker threads while
// the frame thread goes on; what it gets is what decoding there would give.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

using namespace engine;

TEST(TextureDecodeThreads, ManyPicturesDecodedAheadAtOnceMatchThoseDecodedInPlace) {
    FileUtils::getInstance()->setResourceRoot(CLEANUP_TEST_DATA "/render");
    std::vector<RefPtr<Texture2D>> ahead, inPlace;
    for (const char* name : {"red_40x20.png", "halves_8x4.png", "top_green_4x8.png", "white_half_alpha_8x8.png"}) {
        const auto bytes = FileUtils::getInstance()->getDataFromFile(name);
        ASSERT_TRUE(bytes) << name;
        for (int copy = 0; copy < 8; ++copy) {
            ahead.emplace_back(Texture2D::createFromImageHeader(std::vector<uint8_t>(*bytes), nullptr, name));
            inPlace.emplace_back(Texture2D::createFromImageHeader(std::vector<uint8_t>(*bytes), nullptr, name));
        }
    }
    for (auto& t : ahead) t->decodeAhead();
    for (size_t i = 0; i < ahead.size(); ++i) EXPECT_EQ(ahead[i]->pixelsForUpload(), inPlace[i]->getPixels()) << i;
    // Let go while decoding: the worker's result is waited for, not lost.
    RefPtr<Texture2D> dropped = Texture2D::createFromImageHeader(
        std::vector<uint8_t>(*FileUtils::getInstance()->getDataFromFile("red_40x20.png")), nullptr, "dropped");
    dropped->decodeAhead();
    dropped = nullptr;
    ahead.clear();
    inPlace.clear();
    AutoreleasePool::instance().clear();  // the frame's end, which this test has none of
    FileUtils::getInstance()->reset();
}

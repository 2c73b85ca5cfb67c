// The size a picture's header declares, read before any decoder runs.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/render/ImageSize.h"

using namespace engine;

namespace {

std::vector<uint8_t> encoded(const char* format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 19, 32, SDL_PIXELFORMAT_ABGR8888);
    std::vector<uint8_t> bytes(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const std::string f = format;
    if (f == "PNG")
        IMG_SavePNG_RW(s, rw, 0);
    else if (f == "JPEG")
        IMG_SaveJPG_RW(s, rw, 0, 90);
    else if (f == "BMP")
        SDL_SaveBMP_RW(s, rw, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

// A big-endian TIFF whose first directory holds the width as a LONG and the
// height as a SHORT, as writers mix them.
std::vector<uint8_t> tiff() {
    return {'M', 'M', 0, 42, 0, 0, 0, 8,                // header, first directory at 8
            0,   2,                                     // two entries
            1,   0,   0, 4,  0, 0, 0, 1, 0, 0,  0, 37,  // ImageWidth LONG 37
            1,   1,   0, 3,  0, 0, 0, 1, 0, 19, 0, 0,   // ImageLength SHORT 19
            0,   0,   0, 0};
}

TEST(ImageSize, HeadersOfEveryDecodedFormatGiveTheirSizeAndCutOnesNothing) {
    const std::pair<const char*, std::vector<uint8_t>> pictures[] = {
        {"PNG", encoded("PNG")}, {"JPEG", encoded("JPEG")}, {"BMP", encoded("BMP")}, {"TIFF", tiff()}};
    for (const auto& [format, bytes] : pictures) {
        SCOPED_TRACE(format);
        ASSERT_GT(bytes.size(), 30u);
        const auto size = readImageSize(bytes.data(), bytes.size());
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 37u);
        EXPECT_EQ(size->height, 19u);
        EXPECT_STREQ(size->format, format);
        // Every cut of the header reads nothing or the same, never past the end.
        for (size_t n = 0; n < 30; ++n) {
            const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
            const auto partial = readImageSize(cut.data(), cut.size());
            if (partial) {
                EXPECT_EQ(partial->width, 37u) << n;
            }
        }
    }
    const std::string gif = "GIF89a\x25\x00\x13\x00";
    EXPECT_FALSE(readImageSize(reinterpret_cast<const uint8_t*>(gif.data()), gif.size())) << "not a format we decode";
    EXPECT_FALSE(readImageSize(nullptr, 10));
}

}  // namespace

#include "engine/render/ImageSize.h"

#include <cstring>

namespace engine {

namespace {

// Bounds-checked reads; every offset comes from the file.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    bool has(size_t at, size_t n) const { return at <= _size && n <= _size - at; }
    bool startsWith(const char* magic, size_t n) const { return has(0, n) && std::memcmp(_data, magic, n) == 0; }
    uint8_t u8(size_t at) const { return has(at, 1) ? _data[at] : 0; }
    uint32_t u16(size_t at, bool bigEndian) const {
        return bigEndian ? (u8(at) << 8) | u8(at + 1) : u8(at) | (u8(at + 1) << 8);
    }
    uint32_t u32(size_t at, bool bigEndian) const {
        return bigEndian ? (u16(at, true) << 16) | u16(at + 2, true) : u16(at, false) | (u16(at + 2, false) << 16);
    }

private:
    const uint8_t* _data;
    size_t _size;
};

std::optional<ImageSize> png(const Bytes& b) {
    // The signature, then the IHDR chunk, which must come first.
    if (!b.has(8, 16) || b.u32(12, true) != 0x49484452u) return std::nullopt;
    return ImageSize{b.u32(16, true), b.u32(20, true), "PNG"};
}

// Segments up to the first frame header, as a decoder walks them; a scan
// before any frame header leaves the size unknown.
std::optional<ImageSize> jpeg(const Bytes& b) {
    size_t at = 2;
    while (b.has(at, 2)) {
        if (b.u8(at) != 0xFF) return std::nullopt;
        const uint8_t marker = b.u8(at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end, or a scan
        const uint32_t length = b.u16(at + 2, true);
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (!b.has(at + 4, 5)) return std::nullopt;
            return ImageSize{b.u16(at + 7, true), b.u16(at + 5, true), "JPEG"};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// The first directory, which is the picture a decoder shows.
std::optional<ImageSize> tiff(const Bytes& b, bool bigEndian) {
    if (b.u16(2, bigEndian) != 42) return std::nullopt;
    const size_t dir = b.u32(4, bigEndian);
    if (!b.has(dir, 2)) return std::nullopt;
    const uint32_t count = b.u16(dir, bigEndian);
    std::optional<uint32_t> width, height;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = dir + 2 + static_cast<size_t>(i) * 12;
        if (!b.has(entry, 12)) return std::nullopt;
        const uint32_t tag = b.u16(entry, bigEndian), type = b.u16(entry + 2, bigEndian);
        std::optional<uint32_t> value;
        if (type == 3)
            value = b.u16(entry + 8, bigEndian);  // SHORT
        else if (type == 4)
            value = b.u32(entry + 8, bigEndian);  // LONG
        if (tag == 256) width = value;
        if (tag == 257) height = value;
    }
    if (!width || !height) return std::nullopt;
    return ImageSize{*width, *height, "TIFF"};
}

std::optional<ImageSize> bmp(const Bytes& b) {
    const uint32_t header = b.u32(14, false);
    if (header == 12) {  // the old core header: 16-bit sizes
        if (!b.has(18, 4)) return std::nullopt;
        return ImageSize{b.u16(18, false), b.u16(20, false), "BMP"};
    }
    if (header < 40 || !b.has(18, 8)) return std::nullopt;
    // The height is negative for rows stored top down.
    const auto h = static_cast<int32_t>(b.u32(22, false));
    const uint32_t height = h < 0 ? 0u - static_cast<uint32_t>(h) : static_cast<uint32_t>(h);
    const auto w = static_cast<int32_t>(b.u32(18, false));
    if (w < 0) return std::nullopt;
    return ImageSize{static_cast<uint32_t>(w), height, "BMP"};
}

}  // namespace

std::optional<ImageSize> readImageSize(const uint8_t* data, size_t size) {
    if (!data) return std::nullopt;
    const Bytes b(data, size);
    if (b.startsWith("\x89PNG\r\n\x1a\n", 8)) return png(b);
    if (b.startsWith("\xFF\xD8\xFF", 3)) return jpeg(b);
    if (b.startsWith("II", 2)) return tiff(b, false);
    if (b.startsWith("MM", 2)) return tiff(b, true);
    if (b.startsWith("BM", 2)) return bmp(b);
    return std::nullopt;
}

}  // namespace engine

#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

// The pixel size an encoded picture declares, read from its header alone,
// so that a picture can be refused before a decoder allocates what a
// crafted header claims.
struct ImageSize {
    uint32_t width = 0, height = 0;
    const char* format = "";  // "PNG", "JPEG", "TIFF" or "BMP"
};

// Nothing when the bytes are not a PNG, JPEG, TIFF or BMP picture whose
// header declares a size: the formats the engine decodes.
std::optional<ImageSize> readImageSize(const uint8_t* data, size_t size);

}  // namespace engine

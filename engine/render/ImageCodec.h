#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The image library behind pictures: decodes encoded files and writes PNGs.
// The engine holds one; a host installs a real one (the SDL backends have
// it) before anything is loaded. Without one every picture fails to decode
// and shows as its placeholder, and nothing can be saved.
class ImageCodec {
public:
    // Straight (not premultiplied) RGBA8, top row first; no pixels and the
    // reason in `error` when the bytes do not decode.
    struct Decoded {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        std::string error;
    };

    virtual ~ImageCodec() = default;

    // Called on the frame thread before any decode: a library that loads
    // its codecs on first use does so here, not on two workers at once.
    virtual void prepare() {}
    // Safe on any thread once prepared.
    virtual Decoded decode(const uint8_t* bytes, size_t size) const = 0;
    // Writes straight RGBA8 rows (top first) as a PNG; false with the reason.
    virtual bool savePng(const std::string& path, int width, int height, const uint8_t* rgba,
                         std::string& error) const = 0;

    // Replaces the engine's codec; only before pictures are decoded (workers
    // may be decoding with the old one). Null puts back the one that decodes
    // nothing.
    static void install(std::unique_ptr<ImageCodec> codec);
    static ImageCodec& get();
};

}  // namespace engine

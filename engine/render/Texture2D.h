#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

// A picture in memory: its size is known without any drawing device, since
// sizes decide every hit box. Pixels are RGBA8 with premultiplied alpha; a
// backend uploads them on first use and keeps its own handle.
class Texture2D : public Ref {
public:
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgbaPremultiplied,
                                       const std::string& name);
    // Decodes an encoded picture (PNG, JPEG, TIFF or BMP); null, with the
    // reason in `why`, when it cannot or when its header declares a width or
    // height beyond getMaxSize(). The header is read before anything is
    // decoded, so a crafted one cannot make the decoder claim gigabytes.
    static Texture2D* createFromImageData(const std::vector<uint8_t>& encoded, const std::string& name,
                                          std::string* why = nullptr);
    // The largest width or height a decoded picture may have: the drawing
    // device's texture limit, which the director takes from its renderer.
    static void setMaxSize(int pixels);
    static int getMaxSize();
    // A transparent picture of the given size (render targets start so).
    static Texture2D* createEmpty(int width, int height, const std::string& name);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    const std::string& getName() const { return _name; }
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // Replaces the pixels (a render target read back); the backend re-uploads.
    void setPixels(int width, int height, std::vector<uint8_t> rgbaPremultiplied);
    // Copies a block of premultiplied RGBA8 rows in at (x, y) from the top
    // left, clipped to the picture (glyph pages grow this way).
    void writeRegion(int x, int y, int width, int height, const uint8_t* rgba, int pitch);
    // Stands in for a picture that is missing or broken.
    bool isPlaceholder() const { return _placeholder; }
    void setPlaceholder(bool p) { _placeholder = p; }
    bool hasPremultipliedAlpha() const { return true; }
    // Drawn into by a renderer: the device copy is the truth, and the pixels
    // here only hold what was last read back (or the initial contents).
    bool isRenderTarget() const { return _renderTarget; }
    void setRenderTarget(bool on) { _renderTarget = on; }

    // Backend-owned handle (an SDL_Texture* for the SDL backend).
    void* getBackendHandle() const { return _backendHandle; }
    using HandleDeleter = void (*)(void*);
    void setBackendHandle(void* handle, HandleDeleter deleter);
    // Bumped whenever the pixels change, so a backend knows to re-upload.
    uint64_t getGeneration() const { return _generation; }
    uint64_t getUploadedGeneration() const { return _uploadedGeneration; }
    void setUploadedGeneration(uint64_t g) { _uploadedGeneration = g; }

    ~Texture2D() override;
    Texture2D() = default;

private:
    int _width = 0, _height = 0;
    std::vector<uint8_t> _pixels;
    std::string _name;
    bool _placeholder = false;
    bool _renderTarget = false;
    void* _backendHandle = nullptr;
    HandleDeleter _deleter = nullptr;
    uint64_t _generation = 1;
    uint64_t _uploadedGeneration = 0;
};

}  // namespace engine

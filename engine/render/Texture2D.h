#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

// A picture in memory: its size is known without any drawing device, since
// sizes decide every hit box. Pixels are RGBA8 with premultiplied alpha; a
// backend uploads them on first use and keeps its own handle.
//
// A picture loaded from a file is known by the size in its header and
// decoded only when a device needs it (or ahead, on a worker thread). Once
// uploaded its pixels are let go, unless something reads them: the device
// holds the copy that is drawn, and the file gives them again if need be.
class Texture2D : public Ref {
public:
    // Gives a picture's encoded bytes again (its file read anew).
    using Reload = std::function<std::optional<std::vector<uint8_t>>()>;

    // Keeps its pixels: nothing could make them again.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgbaPremultiplied,
                                       const std::string& name);
    // Decodes an encoded picture (PNG, JPEG, TIFF or BMP) now; null, with
    // the reason in `why`, when it cannot or when its header declares a
    // width or height beyond getMaxSize(). The header is read before
    // anything is decoded, so a crafted one cannot make the decoder claim
    // gigabytes.
    static Texture2D* createFromImageData(const std::vector<uint8_t>& encoded, const std::string& name,
                                          std::string* why = nullptr);
    // A picture whose header tells its size, decoded when first needed.
    // Null when the header tells nothing sane (the caller decodes it now).
    static Texture2D* createFromImageHeader(std::vector<uint8_t>&& encoded, Reload reload, const std::string& name);
    // The largest width or height a decoded picture may have: the drawing
    // device's texture limit, which the director takes from its renderer.
    static void setMaxSize(int pixels);
    static int getMaxSize();
    // A transparent picture of the given size (render targets start so). It
    // holds no pixel memory until written.
    static Texture2D* createEmpty(int width, int height, const std::string& name);

    // A magenta and white checker that stands in for a missing or broken
    // picture: visibly wrong, never invisible.
    static Texture2D* createPlaceholder(int width, int height, const std::string& name);

    // The size in an encoded picture's header (PNG, JPEG), if it is sane.
    static bool readImageSize(const std::vector<uint8_t>& encoded, int& width, int& height);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    const std::string& getName() const { return _name; }
    // Decodes if need be; whoever reads the pixels keeps them in memory.
    const std::vector<uint8_t>& getPixels();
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

    // Whether every pixel is known to be fully opaque (learnt when the
    // pixels are decoded or given): drawn at full opacity it hides whatever
    // lies under it, and no blending can tell it from a plain copy.
    bool isOpaque() const { return _opaque; }
    // For a render target: the rectangle of texels (pixels, origin top left)
    // outside which every texel is known to be transparent, kept up by the
    // renderers that draw into it. False when that is not known.
    bool getInkedRect(Rect& texels) const {
        if (!_inkKnown) return false;
        texels = _inked;
        return true;
    }
    // What a renderer drew reaches into these texels (clipped to the picture).
    void addInk(const Rect& texels);
    // Cleared: transparent throughout, or to a colour that inks all of it.
    void setInkCleared(bool transparent);

    // For a backend: the pixels to upload (decoded, or made, if need be),
    // then uploaded() once they are on the device, which lets them go
    // unless something reads them.
    const std::vector<uint8_t>& pixelsForUpload();
    void uploaded();
    // Whether the pixels are in memory now.
    bool holdsPixels() const { return !_pixels.empty(); }
    // Starts decoding on a worker thread, for a scene about to be shown.
    void decodeAhead();
    // Whether drawing it would first have to decode it: its pixels are
    // neither here, nor on their way, nor on the device already.
    bool needsDecode() const {
        return _pixels.empty() && !_blank && !_decoding.valid() && _uploadedGeneration != _generation &&
               (!_encoded.empty() || _reload);
    }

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
    struct Decoded {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
        std::string error;
        bool opaque = false;
    };
    static bool allOpaque(const std::vector<uint8_t>& rgba);
    static Decoded decode(const std::vector<uint8_t>& encoded);
    // Makes the pixels present: a decode under way, the bytes at hand, the
    // file again, or transparent for a blank picture.
    void ensurePixels();
    void install(Decoded d);

    int _width = 0, _height = 0;
    std::vector<uint8_t> _pixels;
    std::vector<uint8_t> _encoded;  // until first decoded
    Reload _reload;
    std::future<Decoded> _decoding;
    bool _blank = false;      // transparent while no pixels are held
    bool _keepPixels = true;  // false when they can be had again
    std::string _name;
    bool _placeholder = false;
    bool _renderTarget = false;
    void* _backendHandle = nullptr;
    HandleDeleter _deleter = nullptr;
    uint64_t _generation = 1;
    uint64_t _uploadedGeneration = 0;
    bool _opaque = false;
    bool _inkKnown = false;
    Rect _inked;
};

}  // namespace engine

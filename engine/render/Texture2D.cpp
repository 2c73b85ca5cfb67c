#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/render/ImageSize.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Beyond this a header is not trusted to size a picture before decoding it:
// a stand-in of that size would not fit in memory.
constexpr int kLargestDeferred = 4096;

std::vector<uint8_t> checker(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = 255;
            p[1] = dark ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    return px;
}

// SDL_image loads its codecs on first use, which is not safe from two threads
// at once; the main thread does it before any worker decodes.
void loadCodecs() {
    static const bool loaded = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)loaded;
}
}  // namespace

bool Texture2D::readImageSize(const std::vector<uint8_t>& encoded, int& width, int& height) {
    const std::optional<ImageSize> declared = engine::readImageSize(encoded.data(), encoded.size());
    const auto largest = static_cast<uint32_t>(std::min(kLargestDeferred, getMaxSize()));
    if (!declared || declared->width == 0 || declared->height == 0 || declared->width > largest ||
        declared->height > largest)
        return false;
    width = static_cast<int>(declared->width);
    height = static_cast<int>(declared->height);
    return true;
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> pixels, const std::string& name) {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    t->_name = name;
    t->setPixels(width, height, std::move(pixels));
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createPlaceholder(int width, int height, const std::string& name) {
    Texture2D* t = createWithPixels(width, height, checker(width, height), name);
    if (t) t->setPlaceholder(true);
    return t;
}

namespace {
std::atomic<int> gMaxSize{Renderer::kDefaultMaxTextureSize};

Texture2D* refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return nullptr;
}
}  // namespace

void Texture2D::setMaxSize(int pixels) { gMaxSize = pixels > 0 ? pixels : Renderer::kDefaultMaxTextureSize; }

int Texture2D::getMaxSize() { return gMaxSize; }

Texture2D* Texture2D::createEmpty(int width, int height, const std::string& name) {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    t->_name = name;
    t->_width = std::max(width, 0);
    t->_height = std::max(height, 0);
    t->_blank = true;
    t->_keepPixels = false;
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createFromImageHeader(std::vector<uint8_t>&& encoded, Reload reload, const std::string& name) {
    int w = 0, h = 0;
    if (!readImageSize(encoded, w, h)) return nullptr;
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    t->_name = name;
    t->_width = w;
    t->_height = h;
    t->_encoded = std::move(encoded);
    t->_reload = std::move(reload);
    t->_keepPixels = !t->_reload;
    t->autorelease();
    return t;
}

// Kept premultiplied, as every texture is. Safe on any thread once the
// codecs are loaded.
Texture2D::Decoded Texture2D::decode(const std::vector<uint8_t>& bytes) {
    Decoded out;
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        out.error = "the file is too large";
        return out;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        out.error = IMG_GetError();
        return out;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        out.error = SDL_GetError();
        return out;
    }
    const int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        uint8_t* dst = pixels.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = row[x * 4 + 3];
            dst[x * 4 + 0] = static_cast<uint8_t>(row[x * 4 + 0] * a / 255);
            dst[x * 4 + 1] = static_cast<uint8_t>(row[x * 4 + 1] * a / 255);
            dst[x * 4 + 2] = static_cast<uint8_t>(row[x * 4 + 2] * a / 255);
            dst[x * 4 + 3] = a;
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return out;
}

Texture2D* Texture2D::createFromImageData(const std::vector<uint8_t>& bytes, const std::string& name,
                                          std::string* why) {
    const std::optional<ImageSize> declared = engine::readImageSize(bytes.data(), bytes.size());
    if (!declared) return refuse(why, "not a PNG, JPEG, TIFF or BMP picture");
    const auto limit = static_cast<uint32_t>(getMaxSize());
    if (declared->width > limit || declared->height > limit)
        return refuse(why, std::string("its ") + declared->format + " header declares " +
                               std::to_string(declared->width) + "x" + std::to_string(declared->height) +
                               " pixels, beyond the renderer's limit of " + std::to_string(limit));
    loadCodecs();
    Decoded d = decode(bytes);
    if (d.pixels.empty()) return refuse(why, d.error);
    return createWithPixels(d.width, d.height, std::move(d.pixels), name);
}

void Texture2D::decodeAhead() {
    if (!needsDecode()) return;
    loadCodecs();
    std::vector<uint8_t> bytes = std::move(_encoded);
    _encoded.clear();
    if (bytes.empty()) {
        auto again = _reload();
        if (!again) return;  // told when it is needed
        bytes = std::move(*again);
    }
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    try {
        _decoding = std::async(std::launch::async, [shared] { return decode(*shared); });
    } catch (const std::system_error&) {
        _encoded = *shared;  // no thread to be had: decoded when drawn
    }
}

void Texture2D::install(Decoded d) {
    if (d.pixels.empty() || d.width != _width || d.height != _height) {
        // Its header said one thing and its body another, or nothing: the
        // stand-in keeps the size the picture was laid out with.
        if (d.error.empty()) d.error = "its pixels are not the size its header says";
        logWarning("Texture: cannot decode \"%s\" (%s); drawing a placeholder", _name.c_str(), d.error.c_str());
        _pixels = checker(_width, _height);
        _placeholder = true;
        _reload = nullptr;
        _keepPixels = true;
        return;
    }
    _pixels = std::move(d.pixels);
}

void Texture2D::ensurePixels() {
    if (!_pixels.empty() || _width == 0 || _height == 0) return;
    if (_decoding.valid()) {
        install(_decoding.get());
        return;
    }
    if (_blank) {
        _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
        return;
    }
    if (_encoded.empty() && _reload) {
        if (auto bytes = _reload()) _encoded = std::move(*bytes);
    }
    if (_encoded.empty()) {
        install({0, 0, {}, "its file cannot be read again"});
        return;
    }
    loadCodecs();
    Decoded d = decode(_encoded);
    _encoded.clear();
    _encoded.shrink_to_fit();
    install(std::move(d));
}

const std::vector<uint8_t>& Texture2D::getPixels() {
    ensurePixels();
    _keepPixels = true;
    return _pixels;
}

const std::vector<uint8_t>& Texture2D::pixelsForUpload() {
    ensurePixels();
    return _pixels;
}

void Texture2D::uploaded() {
    _uploadedGeneration = _generation;
    if (_keepPixels) return;
    std::vector<uint8_t>().swap(_pixels);
}

void Texture2D::setPixels(int width, int height, std::vector<uint8_t> pixels) {
    if (_decoding.valid()) _decoding.wait();
    _decoding = {};
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    _encoded.clear();
    _reload = nullptr;
    _blank = false;
    _keepPixels = true;
    ++_generation;
}

void Texture2D::writeRegion(int x, int y, int w, int h, const uint8_t* rgba, int pitch) {
    if (!rgba) return;
    ensurePixels();
    if (_pixels.size() < static_cast<size_t>(_width) * _height * 4) return;
    // What is written here exists nowhere else.
    _blank = false;
    _reload = nullptr;
    _keepPixels = true;
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= _height) continue;
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= _width) continue;
            const uint8_t* src = rgba + static_cast<size_t>(row) * pitch + static_cast<size_t>(col) * 4;
            uint8_t* dst = &_pixels[(static_cast<size_t>(ty) * _width + tx) * 4];
            std::copy(src, src + 4, dst);
        }
    }
    ++_generation;
}

void Texture2D::setBackendHandle(void* handle, HandleDeleter deleter) {
    if (_backendHandle && _deleter) _deleter(_backendHandle);
    _backendHandle = handle;
    _deleter = deleter;
}

Texture2D::~Texture2D() {
    if (_backendHandle && _deleter) _deleter(_backendHandle);
}

}  // namespace engine

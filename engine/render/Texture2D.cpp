#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <optional>

#include "engine/render/ImageSize.h"
#include "engine/render/Renderer.h"

namespace engine {

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> pixels, const std::string& name) {
    auto* t = new (std::nothrow) Texture2D();
    if (!t) return nullptr;
    t->_name = name;
    t->setPixels(width, height, std::move(pixels));
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createEmpty(int width, int height, const std::string& name) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    return createWithPixels(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0), name);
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

// Kept premultiplied, as every texture is.
Texture2D* Texture2D::createFromImageData(const std::vector<uint8_t>& bytes, const std::string& name,
                                          std::string* why) {
    const std::optional<ImageSize> declared = readImageSize(bytes.data(), bytes.size());
    if (!declared) return refuse(why, "not a PNG, JPEG, TIFF or BMP picture");
    const auto limit = static_cast<uint32_t>(getMaxSize());
    if (declared->width > limit || declared->height > limit)
        return refuse(why, std::string("its ") + declared->format + " header declares " +
                               std::to_string(declared->width) + "x" + std::to_string(declared->height) +
                               " pixels, beyond the renderer's limit of " + std::to_string(limit));
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return refuse(why, "the file is too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return refuse(why, SDL_GetError());
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return refuse(why, IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return refuse(why, SDL_GetError());
    const int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        uint8_t* out = pixels.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = row[x * 4 + 3];
            out[x * 4 + 0] = static_cast<uint8_t>(row[x * 4 + 0] * a / 255);
            out[x * 4 + 1] = static_cast<uint8_t>(row[x * 4 + 1] * a / 255);
            out[x * 4 + 2] = static_cast<uint8_t>(row[x * 4 + 2] * a / 255);
            out[x * 4 + 3] = a;
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return createWithPixels(w, h, std::move(pixels), name);
}

void Texture2D::setPixels(int width, int height, std::vector<uint8_t> pixels) {
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    ++_generation;
}

void Texture2D::writeRegion(int x, int y, int w, int h, const uint8_t* rgba, int pitch) {
    if (!rgba || _pixels.size() < static_cast<size_t>(_width) * _height * 4) return;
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

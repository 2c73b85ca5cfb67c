#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/app/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Decodes a picture into premultiplied RGBA8.
Texture2D* decode(const std::vector<unsigned char>& bytes, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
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
    return Texture2D::createWithPixels(w, h, std::move(pixels), name);
}

// A magenta and white checker: visibly wrong, never invisible.
Texture2D* placeholder(const std::string& name) {
    const int n = TextureCache::kPlaceholderSize;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = 255;
            p[1] = dark ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    Texture2D* t = Texture2D::createWithPixels(n, n, std::move(px), name);
    if (t) t->setPlaceholder(true);
    return t;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    auto it = _textures.find(name);
    if (it != _textures.end()) return it->second.get();
    Texture2D* tex = nullptr;
    auto bytes = FileUtils::getInstance()->getDataFromFile(name);
    if (!bytes) {
        log("Texture: cannot find \"%s\"; drawing a placeholder", name.c_str());
    } else if (!(tex = decode(*bytes, name))) {
        log("Texture: cannot decode \"%s\" (%s); drawing a placeholder", name.c_str(), IMG_GetError());
    }
    if (!tex) tex = placeholder(name);
    _textures[name] = tex;  // kept, so a missing picture is reported once
    return tex;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) { _textures.erase(name); }

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine

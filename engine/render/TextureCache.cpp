#include "engine/render/TextureCache.h"

#include "engine/app/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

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
    std::string why;
    if (!bytes) {
        logWarning("Texture: cannot find \"%s\"; drawing a placeholder", name.c_str());
    } else if (!(tex = Texture2D::createFromImageData(*bytes, name, &why))) {
        logWarning("Texture: cannot decode \"%s\" (%s); drawing a placeholder", name.c_str(), why.c_str());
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

/*
 * Maps names to textures and holds one reference to each. addImage tries the header first, then a
 * full decode, then a placeholder, and stores whichever it gets, so a failed name is not looked up
 * again until it is removed.
 */
#include "engine/render/TextureCache.h"

#include "engine/app/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    auto it = _textures.find(name);
    if (it != _textures.end()) return it->second.get();
    Texture2D* tex = nullptr;
    auto bytes = FileUtils::getInstance()->getDataFromFile(name);
    // True only for the first attempt at this name; a later success erases the name, so a new
    // failure is reported again.
    const bool report = _reported.insert(name).second;
    if (!bytes) {
        if (report) logWarning("Texture: cannot find \"%s\"; drawing a placeholder", name.c_str());
    } else {
        tex = Texture2D::createFromImageHeader(
            std::move(*bytes), [name] { return FileUtils::getInstance()->getDataFromFile(name); }, name);
        if (!tex) {
            // No header to size it by: decoded now.
            std::string why;
            // The bytes are still whole despite the move above: createFromImageHeader takes them
            // by reference and empties them only when it succeeds.
            tex = Texture2D::createFromImageData(*bytes, name, &why);
            if (!tex && report)
                logWarning("Texture: cannot decode \"%s\" (%s); drawing a placeholder", name.c_str(), why.c_str());
        }
    }
    if (tex) _reported.erase(name);
    if (!tex) tex = Texture2D::createPlaceholder(kPlaceholderSize, kPlaceholderSize, name);
    _textures[name] = tex;
    return tex;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) { _textures.erase(name); }

void TextureCache::removeAllTextures() { _textures.clear(); }

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the map's own reference, so erasing frees the texture.
        if (it->second->getReferenceCount() == 1)
            it = _textures.erase(it);
        else
            ++it;
    }
}

size_t TextureCache::pixelBytes() const {
    size_t bytes = 0;
    // Counted from sizes alone, whether or not pixels are held: 256 x 128 gives 131072 bytes.
    for (const auto& [name, texture] : _textures)
        bytes += static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
    return bytes;
}

void TextureCache::decodeAhead() {
    for (auto& [name, texture] : _textures) texture->decodeAhead();
}

}  // namespace engine

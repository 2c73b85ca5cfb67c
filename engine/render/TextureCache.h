#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Pictures loaded once by name through the file utilities. A missing or
// broken picture is logged once and stands in as a placeholder texture, so
// nothing crashes and every node still has a size. Pictures are decoded
// when first drawn, or ahead of time for a scene about to be shown; the
// cache lets go of those no node holds when told to (a scene replaced, a
// memory warning).
class TextureCache {
public:
    static TextureCache* getInstance();

    // Never null.
    Texture2D* addImage(const std::string& name);
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    // Drops every picture that nothing but the cache holds.
    void removeUnusedTextures();
    // Starts decoding, on worker threads, every picture not decoded yet.
    void decodeAhead();
    size_t size() const { return _textures.size(); }
    // What the cached pictures take once decoded (on a device, or here).
    size_t pixelBytes() const;

    static constexpr int kPlaceholderSize = 64;

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    // Names already reported missing or broken, so a picture let go and
    // loaded again is not reported twice.
    std::unordered_set<std::string> _reported;
};

}  // namespace engine

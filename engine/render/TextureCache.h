#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Pictures loaded once by name through the file utilities. A missing or
// broken picture is logged once and stands in as a placeholder texture, so
// nothing crashes and every node still has a size.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Never null.
    Texture2D* addImage(const std::string& name);
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();

    static constexpr int kPlaceholderSize = 64;

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine

#pragma once
#include <array>
#include <string>

#include "engine/base/Math.h"
#include "engine/skeleton/Atlas.h"

namespace engine {

// A picture placed on a bone: where, how turned and how large, in the bone's
// space. Rotation is in degrees, clockwise, as everywhere in the engine.
class RegionAttachment {
public:
    // Corners in the order the renderer takes them.
    enum Corner { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3 };
    using Quad = std::array<Vec2, 4>;

    std::string name;
    std::string path;  // the atlas region it shows
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;

    // Places the picture, trimmed as it was packed, inside the attachment's
    // rectangle. Without a region the whole rectangle is used and nothing
    // is textured.
    void setRegion(const AtlasRegion* region);
    const AtlasRegion* getRegion() const { return _region; }

    // The corners through a bone's world transform.
    Quad corners(const AffineTransform& boneWorld) const;
    // Texture coordinates of the corners (0..1, origin top left).
    const Quad& texCoords() const { return _uvs; }

private:
    const AtlasRegion* _region = nullptr;
    Quad _offsets{};  // corners in the bone's space
    Quad _uvs{};
};

}  // namespace engine

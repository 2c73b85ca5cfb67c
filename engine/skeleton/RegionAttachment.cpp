#include "engine/skeleton/RegionAttachment.h"

namespace engine {

void RegionAttachment::setRegion(const AtlasRegion* region) {
    _region = region;
    float origW = width, origH = height, packedW = width, packedH = height, offX = 0, offY = 0;
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        origW = static_cast<float>(region->originalWidth);
        origH = static_cast<float>(region->originalHeight);
        packedW = static_cast<float>(region->width);
        packedH = static_cast<float>(region->height);
        offX = static_cast<float>(region->offsetX);
        offY = static_cast<float>(region->offsetY);
    }
    // The original picture fills width x height centred on (x, y); the trimmed
    // part keeps its place inside it.
    const float sx = origW > 0 ? width / origW * scaleX : 0;
    const float sy = origH > 0 ? height / origH * scaleY : 0;
    const float left = -width * 0.5f * scaleX + offX * sx;
    const float bottom = -height * 0.5f * scaleY + offY * sy;
    const float right = left + packedW * sx;
    const float top = bottom + packedH * sy;

    const float r = -degToRad(rotation);  // clockwise in our terms
    const float cs = std::cos(r), sn = std::sin(r);
    auto place = [&](float px, float py) { return Vec2{px * cs - py * sn + x, px * sn + py * cs + y}; };
    _offsets[BottomLeft] = place(left, bottom);
    _offsets[BottomRight] = place(right, bottom);
    _offsets[TopLeft] = place(left, top);
    _offsets[TopRight] = place(right, top);

    if (!region) {
        _uvs = {Vec2{0, 1}, Vec2{1, 1}, Vec2{0, 0}, Vec2{1, 0}};
    } else if (!region->rotate) {
        _uvs[BottomLeft] = {region->u, region->v2};
        _uvs[BottomRight] = {region->u2, region->v2};
        _uvs[TopLeft] = {region->u, region->v};
        _uvs[TopRight] = {region->u2, region->v};
    } else {
        // Packed a quarter turn counter-clockwise: the picture's top edge
        // lies along the box's left side, its top left corner at the bottom.
        _uvs[TopLeft] = {region->u, region->v2};
        _uvs[TopRight] = {region->u, region->v};
        _uvs[BottomRight] = {region->u2, region->v};
        _uvs[BottomLeft] = {region->u2, region->v2};
    }
}

RegionAttachment::Quad RegionAttachment::corners(const AffineTransform& boneWorld) const {
    Quad q;
    for (size_t i = 0; i < q.size(); ++i) q[i] = boneWorld.apply(_offsets[i]);
    return q;
}

}  // namespace engine

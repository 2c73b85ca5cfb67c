/*
 * Decides whether one draw makes everything beneath it on a target invisible, and keeps a render
 * target's record of inked texels current. The hiding test says yes only to a plain quad it can
 * prove covers the target; other shapes get a no, which merely costs a chance to skip work.
 */
#include "engine/render/Renderer.h"

#include <bit>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// With a source alpha of 1 the two alpha blends weigh the source by one and what lies below by
// zero.
bool copiesWhenOpaque(const BlendFunc& b) {
    return b == BlendFunc::ALPHA_PREMULTIPLIED || b == BlendFunc::ALPHA_NON_PREMULTIPLIED || b == BlendFunc::DISABLE;
}
}  // namespace

bool Renderer::isOpaqueDraw(const DrawState& state, const Vertex* vertices, size_t vertexCount) {
    if (!state.texture || !state.texture->isOpaque() || !state.mask.all() || !copiesWhenOpaque(state.blend))
        return false;
    for (size_t i = 0; i < vertexCount; ++i)
        if (vertices[i].color.a != 255) return false;
    return true;
}

bool Renderer::hidesEverythingBelow(const DrawState& state, const Vertex* v, size_t vertexCount, const uint16_t* idx,
                                    size_t indexCount, const Rect& target) const {
    if (vertexCount != 4 || indexCount != 6 || getClipRect() || !isOpaqueDraw(state, v, vertexCount)) return false;
    // An axis-aligned rectangle, each corner once, split along a diagonal
    // into two triangles that together cover it.
    const Rect box = boundsOf(v, 4);
    const float x0 = box.getMinX(), x1 = box.getMaxX(), y0 = box.getMinY(), y1 = box.getMaxY();
    if (x0 > target.getMinX() || x1 < target.getMaxX() || y0 > target.getMinY() || y1 < target.getMaxY()) return false;
    int corner[4];
    unsigned seen = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 p = v[i].position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
        // Bit 0 means right and bit 1 top, so 0 is bottom left and 3 top right. A quad from
        // drawQuad has the triangles 0,1,2 and 2,1,3: sets 0x7 and 0xE, sharing 0x6.
        corner[i] = (p.x == x1 ? 1 : 0) + (p.y == y1 ? 2 : 0);
        seen |= 1u << corner[i];
    }
    // Two vertices on one corner, or a box without width or height, leave a bit unset.
    if (seen != 0xF) return false;
    unsigned first = 0, second = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (idx[i] >= 4 || idx[i + 3] >= 4) return false;
        first |= 1u << corner[idx[i]];
        second |= 1u << corner[idx[i + 3]];
    }
    // Two triangles of distinct corners sharing a diagonal: corners 0 and 3,
    // or 1 and 2, in both.
    const unsigned shared = first & second;
    const bool triangles = std::popcount(first) == 3 && std::popcount(second) == 3;
    return triangles && (first | second) == 0xF && (shared == 0x9 || shared == 0x6);
}

void Renderer::inkTarget(Texture2D* target, const Vertex* v, size_t vertexCount) const {
    if (!target || vertexCount == 0) return;
    Rect box = boundsOf(v, vertexCount);
    if (const Rect* clip = getClipRect()) box = intersect(box, *clip);
    // Points have their origin bottom left, texels top left.
    const float h = static_cast<float>(target->getPixelsHigh());
    // In a target 100 high, a box from y 10 to 30 starts at texel row 70.
    target->addInk({box.getMinX(), h - box.getMaxY(), box.size.width, box.size.height});
}

void Renderer::inkCleared(Texture2D* target, const Color4F& c) {
    if (target) target->setInkCleared(c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0);
}

}  // namespace engine

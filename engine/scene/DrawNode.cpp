/*
 * Collects dots, segments and polygons in one triangle list that stays until clear(). The larger
 * shapes are built from the smaller ones: a rectangle is a polygon, a polygon's outline is a row
 * of segments, and a segment's round ends are dots. Before a piece adds vertices it asks hasRoom
 * for all of them, so it goes in whole or not at all. draw() sends a moved and faded copy in a
 * single call.
 */
#include "engine/scene/DrawNode.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kCircleSegments = 32;

// Clamps first, then multiplies by alpha, as the default blend expects: {1, 0.5, 0, 0.5} becomes
// {0.5, 0.25, 0, 0.5} before the change to bytes.
Color4B premultiplied(const Color4F& c) {
    const float a = clampf(c.a, 0, 1);
    return Color4F{clampf(c.r, 0, 1) * a, clampf(c.g, 0, 1) * a, clampf(c.b, 0, 1) * a, a}.toColor4B();
}
}  // namespace

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

// At most 65535 vertices are held, so the highest index is 65534 and the casts to uint16_t never
// wrap. The warning comes once per node; clear() does not rearm it.
bool DrawNode::hasRoom(size_t extra) {
    if (_vertices.size() + extra <= std::numeric_limits<uint16_t>::max()) return true;
    if (!_warnedFull) {
        _warnedFull = true;
        logWarning("DrawNode: too many shapes in one node; the rest are dropped");
    }
    return false;
}

uint16_t DrawNode::addVertex(Vec2 p, const Color4B& c) {
    _vertices.push_back({p, c, {}});
    return static_cast<uint16_t>(_vertices.size() - 1);
}

void DrawNode::addTriangle(uint16_t a, uint16_t b, uint16_t c) {
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    if (radius <= 0 || !hasRoom(kCircleSegments + 1)) return;
    const Color4B c = premultiplied(color);
    const uint16_t mid = addVertex(centre, c);
    const uint16_t first = static_cast<uint16_t>(mid + 1);
    for (int i = 0; i < kCircleSegments; ++i)
        addVertex(centre + Vec2::forAngle(2 * kPi * i / kCircleSegments) * radius, c);
    // The modulo closes the circle: triangle 31 joins rim vertex 31 back to rim vertex 0.
    for (int i = 0; i < kCircleSegments; ++i)
        addTriangle(mid, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + (i + 1) % kCircleSegments));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    const Vec2 along = to - from;
    // A segment of no length has no direction to take a normal from, so only its dots are drawn.
    if (!along.isZero() && hasRoom(4)) {
        const Vec2 n = Vec2{-along.y, along.x}.getNormalized() * radius;
        const Color4B c = premultiplied(color);
        const uint16_t a = addVertex(from + n, c), b = addVertex(from - n, c);
        const uint16_t d = addVertex(to + n, c), e = addVertex(to - n, c);
        addTriangle(a, b, d);
        addTriangle(d, b, e);
    }
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawPolygon(const Vec2* corners, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!corners || count < 3) return;
    if (fill.a > 0 && hasRoom(static_cast<size_t>(count))) {
        const Color4B c = premultiplied(fill);
        const uint16_t first = addVertex(corners[0], c);
        for (int i = 1; i < count; ++i) addVertex(corners[i], c);
        // A fan from corner 0 gives count - 2 triangles, which is right only for a convex outline.
        for (int i = 1; i + 1 < count; ++i)
            addTriangle(first, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1));
    }
    if (borderWidth > 0 && borderColor.a > 0)
        for (int i = 0; i < count; ++i) drawSegment(corners[i], corners[(i + 1) % count], borderWidth / 2, borderColor);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, color, 0, color);
}

void DrawNode::clear() {
    _vertices.clear();
    _indices.clear();
}

bool DrawNode::getDrawnRect(Rect& local) const {
    local = boundsOf(_vertices.data(), _vertices.size());
    return true;
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& m) {
    if (!renderer || _indices.empty()) return;
    const unsigned o = _displayedOpacity;
    // The kept vertices stay in node space at full strength, so each frame starts from the same
    // values.
    std::vector<Vertex> out(_vertices);
    for (Vertex& v : out) {
        v.position = m.apply(v.position);
        // Colours are already premultiplied, so all four channels fade together: at opacity 128, a
        // channel of 200 becomes 100.
        if (o != 255)
            v.color = {static_cast<uint8_t>(v.color.r * o / 255), static_cast<uint8_t>(v.color.g * o / 255),
                       static_cast<uint8_t>(v.color.b * o / 255), static_cast<uint8_t>(v.color.a * o / 255)};
    }
    DrawState state;
    state.blend = _blend;
    renderer->drawTriangles(state, out.data(), out.size(), _indices.data(), _indices.size());
}

}  // namespace engine

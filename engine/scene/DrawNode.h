#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// Plain-colour shapes kept as triangles in the node's space until cleared:
// dots, thick segments with round ends, and filled convex polygons with an
// outline. Colours are straight (not premultiplied), from 0 to 1; the
// node's displayed opacity fades them all.
class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    // A band `radius` wide on each side of the line, rounded at both ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Fills the polygon (convex, corners in order either way) and, for a
    // border width above zero, draws a band of that width over its outline.
    void drawPolygon(const Vec2* corners, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear();

    void setBlendFunc(const BlendFunc& f) { _blend = f; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    size_t getTriangleCount() const { return _indices.size() / 3; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    // Around every shape kept (empty when there is none).
    bool getDrawnRect(Rect& local) const override;

    bool isClearWhenTransparent() const override { return _blend.ignoresClearSource(); }

private:
    uint16_t addVertex(Vec2 p, const Color4B& c);
    void addTriangle(uint16_t a, uint16_t b, uint16_t c);
    // Whether `extra` more vertices still fit the 16-bit indices.
    bool hasRoom(size_t extra);

    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _warnedFull = false;
};

}  // namespace engine

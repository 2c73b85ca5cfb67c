#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

class Texture2D;

// One corner of a textured triangle, in design points (origin bottom left).
struct Vertex {
    Vec2 position;
    Color4B color;  // premultiplied by the node's opacity, as the textures are
    Vec2 texCoord;  // 0..1, origin top left of the picture
};

// What a batch of triangles is drawn with. A null texture draws plain colour.
struct DrawState {
    Texture2D* texture = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    ColorMask mask;
    bool operator==(const DrawState& o) const { return texture == o.texture && blend == o.blend && mask == o.mask; }
    bool operator!=(const DrawState& o) const { return !(*this == o); }
};

// Where the scene graph's drawing goes. Backends: SDL and null. Consecutive
// submissions with the same state go to the device as one geometry call.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Triangles given by indices into the vertices.
    virtual void drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount) = 0;
    // Corners in order: bottom left, bottom right, top left, top right.
    void drawQuad(const DrawState& state, const Vertex quad[4]) {
        static const uint16_t kIdx[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(state, quad, 4, kIdx, 6);
    }
};

}  // namespace engine

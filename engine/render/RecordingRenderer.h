#pragma once
#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"

namespace engine {

// The null renderer that also keeps what the frame drew, in order: one entry
// per draw call, with its picture, blend and triangles (a sprite's quad is
// two). For tests that read the drawing itself, such as which of two nodes
// is drawn over the other; the null renderer keeps only counts.
class RecordingRenderer : public NullRenderer {
public:
    struct Draw {
        // Only to compare: the picture may be gone once the frame is over.
        const Texture2D* texture = nullptr;
        // The picture's name when it was drawn; "" for plain colour.
        std::string picture;
        BlendFunc blend;
        ColorMask mask;
        // Into a render texture rather than onto the screen.
        bool intoTarget = false;
        // Every triangle's corners in turn, in design points.
        std::vector<Vertex> vertices;
    };

    using NullRenderer::NullRenderer;

    void beginFrame() override;
    void drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount) override;

    // Since the last beginFrame, in the order drawn.
    const std::vector<Draw>& draws() const { return _draws; }
    // The draws' pictures in order: the draw order at a glance.
    std::vector<std::string> pictures() const;

protected:
    void screenRunStarts() override { _runStart = _draws.size(); }
    void screenDrawsHidden() override { _draws.resize(_runStart); }

private:
    std::vector<Draw> _draws;
    size_t _runStart = 0;
};

}  // namespace engine

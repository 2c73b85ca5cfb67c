/*
 * Keeps a copy of each frame's draws by building on the null renderer's calls, whose notices of a
 * run's start and of hidden draws mark and cut the list.
 */
#include "engine/render/RecordingRenderer.h"

#include "engine/render/Texture2D.h"

namespace engine {

void RecordingRenderer::beginFrame() {
    // Emptied before the base call, which notes the list's size as the run's start.
    _draws.clear();
    NullRenderer::beginFrame();
}

void RecordingRenderer::drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                                      const uint16_t* indices, size_t indexCount) {
    // The base goes first: it may cut the list back, and this covering draw must survive that.
    NullRenderer::drawTriangles(state, vertices, vertexCount, indices, indexCount);
    if (indexCount < 3) return;
    Draw d;
    d.texture = state.texture;
    d.picture = state.texture ? state.texture->getName() : std::string();
    d.blend = state.blend;
    d.mask = effectiveMask(state.mask);
    d.intoTarget = drawsIntoTarget();
    d.vertices.reserve(indexCount);
    for (size_t i = 0; i < indexCount; ++i)
        if (indices[i] < vertexCount) d.vertices.push_back(vertices[indices[i]]);
    _draws.push_back(std::move(d));
}

std::vector<std::string> RecordingRenderer::pictures() const {
    std::vector<std::string> names;
    names.reserve(_draws.size());
    for (const Draw& d : _draws) names.push_back(d.picture);
    return names;
}

}  // namespace engine

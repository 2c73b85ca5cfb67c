#include "desktop/OverlayRenderer.h"

namespace desktop {

void OverlayRenderer::beginFrame() { _inner.beginFrame(); }

void OverlayRenderer::endFrame() {
    if (_painter) _painter(_inner);
    _inner.endFrame();
    _stats = _inner.getStats();
}

void OverlayRenderer::drawTriangles(const engine::DrawState& state, const engine::Vertex* vertices, size_t vertexCount,
                                    const uint16_t* indices, size_t indexCount) {
    // The game sets its global write mask on this object, not on the inner
    // renderer, so it is applied here.
    engine::DrawState masked = state;
    masked.mask = effectiveMask(state.mask);
    _inner.drawTriangles(masked, vertices, vertexCount, indices, indexCount);
}

void OverlayRenderer::applyClip(const engine::Rect* clip) {
    // Ours is already the intersection of every clip in force.
    while (_inner.getClipRect()) _inner.popClipRect();
    if (clip) _inner.pushClipRect(*clip);
}

void OverlayRenderer::setClearColor(const engine::Color4F& c) {
    Renderer::setClearColor(c);
    _inner.setClearColor(c);
}

}  // namespace desktop

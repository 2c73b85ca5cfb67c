#include "engine/render/NullRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

void NullRenderer::beginFrame() {
    _stats = {};
    _targets.clear();
    breakBatch();
}

void NullRenderer::endFrame() { breakBatch(); }

void NullRenderer::drawTriangles(const DrawState& state, const Vertex*, size_t, const uint16_t*, size_t indexCount) {
    if (indexCount < 3) return;
    DrawState s = state;
    s.mask = effectiveMask(state.mask);
    if (!_open || s != _last) {
        ++_stats.geometryCalls;
        _last = s;
        _open = true;
    }
    _stats.triangles += indexCount / 3;
}

bool NullRenderer::beginRenderTarget(Texture2D* target) {
    if (!target) {
        logWarning("Renderer: render target without a texture");
        return false;
    }
    breakBatch();
    _targets.push_back(target);
    return true;
}

void NullRenderer::endRenderTarget() {
    breakBatch();
    if (!_targets.empty()) _targets.pop_back();
}

bool NullRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!_targets.empty()) {
        width = _targets.back()->getPixelsWide();
        height = _targets.back()->getPixelsHigh();
    } else {
        width = static_cast<int>(_outputSize.width);
        height = static_cast<int>(_outputSize.height);
    }
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return true;
}

}  // namespace engine

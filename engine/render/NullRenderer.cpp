/*
 * Counts draws as a batching device would, without having one. Each frame starts with fresh stats,
 * no open target and no open batch; draws then add to the stats and mark ink on the innermost
 * target or, on the screen, may cancel what they cover. Opening or closing a target ends the batch
 * and takes a new stats snapshot, so a later covering draw winds back only to that point. With
 * target keeping on, the recorder is told of the same calls.
 */
#include "engine/render/NullRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// How often the kept passes are searched for targets nobody holds: often
// enough that a left scene's canvases go soon, seldom enough to cost nothing.
constexpr int kPruneFrames = 60;
}  // namespace

void NullRenderer::beginFrame() {
    _stats = {};
    _targets.clear();
    breakBatch();
    _statsAtRun = _stats;
    screenRunStarts();
    if (_keepTargets && ++_framesSincePrune >= kPruneFrames && _recorder.passCount() > 0) {
        _recorder.forgetUnheld();
        _framesSincePrune = 0;
    }
}

void NullRenderer::clear(const Color4F& c) {
    if (_targets.empty()) return;
    inkCleared(_targets.back(), c);
    if (_keepTargets) _recorder.clear(c);
}

void NullRenderer::endFrame() { breakBatch(); }

void NullRenderer::drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                                 const uint16_t* indices, size_t indexCount) {
    if (indexCount < 3) return;
    DrawState s = state;
    // The global mask is folded in first, so a change of it also starts a new batch.
    s.mask = effectiveMask(state.mask);
    if (!_targets.empty()) {
        inkTarget(_targets.back(), vertices, vertexCount);
        if (_keepTargets) _recorder.draw(s, vertices, vertexCount, indices, indexCount, getClipRect());
    } else {
        // Until screen bounds are told, the output size stands in for them.
        const Rect* told = screenBounds();
        const Rect screen = told ? *told : Rect{0, 0, _outputSize.width, _outputSize.height};
        if (hidesEverythingBelow(s, vertices, vertexCount, indices, indexCount, screen)) {
            // The covering draw itself is counted below as a new call: with 2 calls at the
            // snapshot and 5 since, the count falls to 2 and ends at 3.
            _stats = _statsAtRun;
            breakBatch();
            screenDrawsHidden();
        }
    }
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
    if (_keepTargets) _recorder.begin(target);
    _statsAtRun = _stats;
    screenRunStarts();
    return true;
}

void NullRenderer::endRenderTarget() {
    breakBatch();
    if (_targets.empty()) return;
    _targets.pop_back();
    if (_keepTargets) _recorder.end();
    _statsAtRun = _stats;
    screenRunStarts();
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

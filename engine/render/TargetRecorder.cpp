/*
 * Keeps a list of passes, each with its target and the operations run in it, and plays them back
 * on a device. A depth counter tells the outermost begin, which opens a pass, from nested ones,
 * which become operations in that pass. Clears and pruning shorten the list; references in the
 * record keep its textures alive until their entries go.
 */
#include "engine/render/TargetRecorder.h"

#include <unordered_map>

namespace engine {

void TargetRecorder::begin(Texture2D* target) {
    if (_depth == 0) {
        _passes.push_back({target, {}, false});
    } else {
        _passes.back().nested = true;
        _passes.back().ops.push_back({Op::Kind::Begin, target, {}, {}, {}, {}, {}});
    }
    ++_depth;
}

void TargetRecorder::end() {
    if (_depth == 0) return;
    --_depth;
    // The outermost end is not recorded, since replay closes each pass itself.
    if (_depth > 0) _passes.back().ops.push_back({Op::Kind::End, nullptr, {}, {}, {}, {}, {}});
}

void TargetRecorder::clear(const Color4F& c) {
    if (_depth == 0) return;
    Pass& pass = _passes.back();
    // A full clear of a top-level pass wipes all that came before it.
    if (_depth == 1 && !pass.nested) {
        pass.ops.clear();
        forgetOverdrawn(pass.target.get(), _passes.size() - 1);
    }
    // Looked up again because forgetOverdrawn rebuilds the vector, which leaves `pass` dangling;
    // the open pass is still the last, as only passes before it can go.
    _passes.back().ops.push_back({Op::Kind::Clear, nullptr, c, {}, {}, {}, {}});
}

void TargetRecorder::draw(const DrawState& state, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                          size_t indexCount, const Rect* clip) {
    if (_depth == 0 || !vertices || !indices) return;
    Op op{Op::Kind::Draw,
          state.texture,
          {},
          state,
          {vertices, vertices + vertexCount},
          {indices, indices + indexCount},
          clip ? std::optional<Rect>(*clip) : std::nullopt};
    _passes.back().ops.push_back(std::move(op));
}

bool TargetRecorder::samples(const Pass& pass, const Texture2D* texture) {
    for (const Op& op : pass.ops)
        if (op.kind == Op::Kind::Draw && op.texture.get() == texture) return true;
    return false;
}

// With passes into A, into B reading A, into A, and a fourth now clearing A, upTo is 3 and from
// becomes 2: only the third goes. Nested passes stay, as they may also have drawn into other
// targets.
void TargetRecorder::forgetOverdrawn(Texture2D* target, size_t upTo) {
    // Stop at the last pass that read the target: what it read must stay.
    size_t from = 0;
    for (size_t i = upTo; i-- > 0;)
        if (samples(_passes[i], target)) {
            from = i + 1;
            break;
        }
    std::vector<Pass> kept;
    kept.reserve(_passes.size());
    for (size_t i = 0; i < _passes.size(); ++i) {
        const bool overdrawn = i >= from && i < upTo && _passes[i].target.get() == target && !_passes[i].nested;
        if (!overdrawn) kept.push_back(std::move(_passes[i]));
    }
    _passes = std::move(kept);
}

// Counts the references this record holds to each texture and keeps a pass only if its target has
// more. A target with one pass and two draws reading it counts 3 here: at 3 references its pass
// goes, at 4 it stays.
void TargetRecorder::forgetUnheld() {
    if (_depth > 0 || _passes.empty()) return;
    std::unordered_map<const Texture2D*, unsigned> ours;
    for (const Pass& pass : _passes) {
        ++ours[pass.target.get()];
        for (const Op& op : pass.ops)
            if (op.texture) ++ours[op.texture.get()];
    }
    std::vector<Pass> kept;
    kept.reserve(_passes.size());
    for (Pass& pass : _passes)
        if (pass.target->getReferenceCount() > ours[pass.target.get()]) kept.push_back(std::move(pass));
    _passes = std::move(kept);
}

void TargetRecorder::replay(Renderer& device) const {
    for (const Pass& pass : _passes) {
        if (!device.beginRenderTarget(pass.target.get())) continue;
        std::optional<Rect> clip;
        int depth = 0;
        for (const Op& op : pass.ops) {
            switch (op.kind) {
                case Op::Kind::Begin:
                    if (device.beginRenderTarget(op.texture.get())) ++depth;
                    break;
                case Op::Kind::End:
                    if (depth > 0) {
                        device.endRenderTarget();
                        --depth;
                    }
                    break;
                case Op::Kind::Clear: device.clear(op.color); break;
                case Op::Kind::Draw: {
                    // Recorded clips are already narrowed by their outer ones, so one at most is
                    // pushed at a time, and it is swapped only on a change.
                    if (clip != op.clip) {
                        if (clip) device.popClipRect();
                        clip = op.clip;
                        if (clip) device.pushClipRect(*clip);
                    }
                    device.drawTriangles(op.state, op.vertices.data(), op.vertices.size(), op.indices.data(),
                                         op.indices.size());
                    break;
                }
            }
        }
        // Pops the last clip pushed here, so that it does not narrow the next pass.
        if (clip) device.popClipRect();
        while (depth-- > 0) device.endRenderTarget();
        device.endRenderTarget();
    }
}

}  // namespace engine

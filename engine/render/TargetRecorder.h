#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// What was drawn into render targets on a renderer that has no device, kept
// so that a device opened later (a headless run's screenshot) can bring its
// targets to the same contents: a rubbed-out canvas is the sum of every pass
// that rubbed it. Passes a later full clear makes pointless are forgotten,
// and so are those into targets nothing but this record holds.
class TargetRecorder {
public:
    void begin(Texture2D* target);
    void end();
    void clear(const Color4F& c);
    void draw(const DrawState& state, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
              size_t indexCount, const Rect* clip);
    // Drops passes into targets that only this record keeps alive.
    void forgetUnheld();

    // Draws every kept pass into `device`, oldest first.
    void replay(Renderer& device) const;

    size_t passCount() const { return _passes.size(); }

private:
    struct Op {
        enum class Kind { Begin, End, Clear, Draw } kind;
        RefPtr<Texture2D> texture;  // the target of a Begin, the picture of a Draw
        Color4F color;
        DrawState state;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        std::optional<Rect> clip;
    };
    // One top-level begin..end, nested passes inside it.
    struct Pass {
        RefPtr<Texture2D> target;
        std::vector<Op> ops;
        bool nested = false;
    };
    // Passes before `upTo` into `target` that nothing after them reads.
    void forgetOverdrawn(Texture2D* target, size_t upTo);
    static bool samples(const Pass& pass, const Texture2D* texture);

    std::vector<Pass> _passes;
    int _depth = 0;
};

}  // namespace engine

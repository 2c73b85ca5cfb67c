#pragma once
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TargetRecorder.h"

namespace engine {

// Draws nothing; used by logic tests and headless runs without a device. It
// still merges draws as a device backend would (so the stats mean the same),
// and reads back transparent pixels of the right size, so a saved picture
// is a valid empty one. Asked to, it keeps what went into render targets, so
// that a device opened later can be brought to the same contents.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Size outputSize = {1024, 768}) : _outputSize(outputSize) {}

    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount) override;
    Size getOutputSize() const override { return _outputSize; }
    void setOutputSize(Size s) { _outputSize = s; }
    bool beginRenderTarget(Texture2D* target) override;
    void endRenderTarget() override;
    void clear(const Color4F& c) override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    void setKeepTargets(bool on) { _keepTargets = on; }
    // Draws what was kept into the device's targets (see TargetRecorder).
    void replayTargets(Renderer& device) const { _recorder.replay(device); }
    const TargetRecorder& targets() const { return _recorder; }

protected:
    // A device flushes under the old clip; so does the count.
    void applyClip(const Rect*) override { breakBatch(); }
    // Whether a render target is being drawn into rather than the screen.
    bool drawsIntoTarget() const { return !_targets.empty(); }
    // A device leaves out what an opaque picture over the whole screen hides,
    // back to the frame's start or the last pass into a render target (which
    // may read what was drawn before it); so does this. Told when such a run
    // of screen draws starts, and when what it drew so far is hidden.
    virtual void screenRunStarts() {}
    virtual void screenDrawsHidden() {}

private:
    void breakBatch() { _open = false; }

    Size _outputSize;
    std::vector<Texture2D*> _targets;
    DrawState _last;
    bool _open = false;
    bool _keepTargets = false;
    RenderStats _statsAtRun;
    TargetRecorder _recorder;
    int _framesSincePrune = 0;
};

}  // namespace engine

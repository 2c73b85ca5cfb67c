#pragma once
#include <functional>

#include "engine/render/Renderer.h"

namespace desktop {

// Draws the frames through another renderer and lets the host paint on top
// of the game's scene (its ad overlay) just before each frame is shown.
class OverlayRenderer : public engine::Renderer {
public:
    using Painter = std::function<void(engine::Renderer& renderer)>;

    // `inner` must outlive this object.
    explicit OverlayRenderer(engine::Renderer& inner) : _inner(inner) {}
    void setPainter(Painter painter) { _painter = std::move(painter); }

    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(const engine::DrawState& state, const engine::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount) override;
    void setClearColor(const engine::Color4F& c) override;
    engine::Size getOutputSize() const override { return _inner.getOutputSize(); }
    int getMaxTextureSize() const override { return _inner.getMaxTextureSize(); }
    bool beginRenderTarget(engine::Texture2D* target) override { return _inner.beginRenderTarget(target); }
    void endRenderTarget() override { _inner.endRenderTarget(); }
    void clear(const engine::Color4F& c) override { _inner.clear(c); }
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        return _inner.readPixels(rgba, width, height);
    }
    void captureNextFrame() override { _inner.captureNextFrame(); }
    bool drawsPixels() const override { return _inner.drawsPixels(); }

protected:
    // The game's clips are pushed on this object; the inner renderer scissors.
    void applyClip(const engine::Rect* clip) override;

private:
    engine::Renderer& _inner;
    Painter _painter;
};

}  // namespace desktop

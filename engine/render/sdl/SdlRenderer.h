#pragma once
#include <SDL.h>

#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws with an SDL_Renderer (its OpenGL / GLES2 driver on a window or on the
// offscreen video driver; SDL's software renderer as a last resort). Any
// affine quad goes through SDL_RenderGeometry; consecutive draws with the
// same state are merged into one call. The screen is drawn into a texture of
// the output's size and copied to the window at the end of the frame, so it
// can be read back at any time: a window's back buffer is undefined after a
// present.
class SdlRenderer : public Renderer {
public:
    // The SDL renderer stays the caller's; it must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The design space laid over the whole output. Without one, the
    // director's window size is used, else the output size.
    void setDesignSize(Size s) { _designSize = s; }

    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount) override;
    Size getOutputSize() const override;
    int getMaxTextureSize() const override { return _maxTextureSize; }
    bool beginRenderTarget(Texture2D* target) override;
    void endRenderTarget() override;
    void clear(const Color4F& c) override;
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    SDL_Renderer* getSdlRenderer() const { return _renderer; }
    bool supportsCustomBlend() const { return _customBlend; }

    // The device copy of a picture, uploaded (again) when its pixels change.
    SDL_Texture* deviceTexture(Texture2D* texture);

protected:
    void applyClip(const Rect* clip) override;

private:
    struct DeviceTexture;
    static void destroyDeviceTexture(void* handle);
    // The clip, in design points, through the current target's mapping.
    void setDeviceClip(const Rect* clip);

    void flush();
    // Makes the top of the target stack (or the frame) SDL's target and sets
    // the point-to-pixel mapping for it.
    void bindCurrentTarget();
    bool ensureFrameTexture();
    void setBlend(SDL_Texture* texture, const DrawState& state);

    SDL_Renderer* _renderer;
    bool _customBlend = true;
    int _maxTextureSize = kDefaultMaxTextureSize;
    Size _designSize;
    SDL_Texture* _frame = nullptr;
    int _frameW = 0, _frameH = 0;
    bool _inFrame = false;
    std::vector<Texture2D*> _targets;
    AffineTransform _toPixels;

    DrawState _batchState;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;

    std::unordered_set<DeviceTexture*> _uploaded;
    bool _warnedMask = false;
    bool _warnedBlend = false;
    bool _warnedGeometry = false;
};

}  // namespace engine

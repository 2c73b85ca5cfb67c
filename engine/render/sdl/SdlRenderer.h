#pragma once
#include <SDL.h>

#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws with an SDL_Renderer (its OpenGL / GLES2 driver on a window or on the
// offscreen video driver; SDL's software renderer as a last resort). Any
// affine quad goes through SDL_RenderGeometry; consecutive draws with the
// same state are merged into one call. Frames are drawn straight into the
// window's back buffer: a full-screen intermediate texture would cost a copy
// of the whole screen every frame. The back buffer is undefined once shown,
// so a picture of the screen is read inside the frame (readPixels between
// begin and end), or asked for ahead with captureNextFrame.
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
    // Inside a frame with no target: the back buffer as drawn so far. Outside
    // a frame: the last captured frame, if any.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void captureNextFrame() override { _captureNext = true; }
    // Keeps every frame, for checks that read back whatever was drawn last
    // (pixel tests); a read-back each frame stalls the device.
    void setCaptureEveryFrame(bool on) { _captureAlways = on; }
    bool drawsPixels() const override { return true; }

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
    void setBlend(SDL_Texture* texture, const DrawState& state);

    SDL_Renderer* _renderer;
    bool _customBlend = true;
    int _maxTextureSize = kDefaultMaxTextureSize;
    Size _designSize;
    bool _inFrame = false;
    bool _captureNext = false;
    bool _captureAlways = false;
    struct Capture {
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
    };
    std::optional<Capture> _captured;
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

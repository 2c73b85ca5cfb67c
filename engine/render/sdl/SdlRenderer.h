#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Draws with an SDL_Renderer (its OpenGL / GLES2 driver on a window or on the
// offscreen video driver; SDL's software renderer as a last resort). Any
// affine quad goes through SDL_RenderGeometry; consecutive draws with the
// same state are merged into one call. Frames are drawn straight into the
// window's back buffer: a full-screen intermediate texture would cost a copy
// of the whole screen every frame. The back buffer is undefined once shown,
// so a picture of the screen is read inside the frame (readPixels between
// begin and end), or asked for ahead with captureNextFrame.
//
// On a software rasterizer every pixel written costs, so the screen's draws
// wait until the frame ends (or a pass into a render target begins, since it
// may change a picture they show): an opaque picture over the whole screen
// drops all that waits under it, and the clear. An opaque picture at full
// opacity is drawn without blending, which gives the same pixels and lets the
// rasterizer drop what it hides tile by tile. A render target's picture is
// drawn only around the texels anything was drawn into, through a scissor,
// so every pixel it covers is drawn exactly as before.
class SdlRenderer : public Renderer {
public:
    // The SDL renderer stays the caller's; it must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The design space laid over the whole output, asked for whenever the
    // screen becomes the target (a host hands the director's window size).
    // Without one, or while it gives an empty size, the output size.
    using SizeSource = std::function<Size()>;
    void setDesignSize(SizeSource source) { _designSize = std::move(source); }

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
    // Merged draws of one state and one scissor (null: none), in pixels.
    struct Batch {
        DrawState state;
        RefPtr<Texture2D> hold;  // the picture stays while the batch waits
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::optional<SDL_Rect> clip;
    };
    // The clip, in design points, through the current target's mapping.
    std::optional<SDL_Rect> pixelClip(const Rect* clip) const;
    void setDeviceClip(const std::optional<SDL_Rect>& clip);
    // Where a quad of a render target's picture may change pixels: around
    // its inked texels, within `clip`. False when it can change none.
    bool inkScissor(Texture2D* texture, const Vertex* vertices, size_t vertexCount, size_t indexCount,
                    std::optional<SDL_Rect>& clip) const;
    Rect designBounds() const;

    // Ends the open batch: onto the waiting screen draws, or to the device.
    void flush();
    void submit(Batch& batch);
    // The screen's waiting clear and draws, to the device (the screen bound).
    void submitWaiting();
    void clearNow(const Color4F& c);
    // Forgets the waiting screen draws (drawn, or hidden by what came later).
    void dropWaiting();
    // Makes the top of the target stack (or the frame) SDL's target and sets
    // the point-to-pixel mapping for it.
    void bindCurrentTarget();
    void setBlend(SDL_Texture* texture, const DrawState& state);

    SDL_Renderer* _renderer;
    bool _customBlend = true;
    int _maxTextureSize = kDefaultMaxTextureSize;
    SizeSource _designSize;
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

    Batch _batch;
    // The screen's batches waiting for the frame's end: the first
    // `_waitingUsed` of `_waiting`.
    std::vector<Batch> _waiting;
    size_t _waitingUsed = 0;
    std::optional<Color4F> _waitingClear;
    std::optional<SDL_Rect> _clip;  // in force, in the current target's pixels
    std::optional<SDL_Rect> _deviceClip;
    bool _deviceClipKnown = false;

    std::unordered_set<DeviceTexture*> _uploaded;
    bool _warnedMask = false;
    bool _warnedBlend = false;
    bool _warnedGeometry = false;
};

}  // namespace engine

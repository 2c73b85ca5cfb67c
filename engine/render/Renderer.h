#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Texture2D;

// One corner of a textured triangle, in design points (origin bottom left).
struct Vertex {
    Vec2 position;
    Color4B color;  // premultiplied by the node's opacity, as the textures are
    Vec2 texCoord;  // 0..1, origin top left of the picture
};

// The axis-aligned box of the vertices' positions (empty for none).
inline Rect boundsOf(const Vertex* v, size_t count) {
    if (count == 0) return {};
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// What a batch of triangles is drawn with. A null texture draws plain colour.
struct DrawState {
    Texture2D* texture = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    ColorMask mask;
    bool operator==(const DrawState& o) const { return texture == o.texture && blend == o.blend && mask == o.mask; }
    bool operator!=(const DrawState& o) const { return !(*this == o); }
};

// Counts of the last frame (or since the last beginFrame), for tests and the
// benchmark: how well consecutive draws were merged.
struct RenderStats {
    size_t geometryCalls = 0;
    size_t triangles = 0;
};

// Where the scene graph's drawing goes. Backends: SDL and null. Consecutive
// submissions with the same state go to the device as one geometry call.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Triangles given by indices into the vertices.
    virtual void drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount) = 0;
    // Corners in order: bottom left, bottom right, top left, top right.
    void drawQuad(const DrawState& state, const Vertex quad[4]) {
        static const uint16_t kIdx[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(state, quad, 4, kIdx, 6);
    }

    // The colour the screen is cleared to at the start of a frame.
    virtual void setClearColor(const Color4F& c) { _clearColor = c; }
    const Color4F& getClearColor() const { return _clearColor; }
    // Pixels of the screen (the window's drawable, or the headless surface).
    virtual Size getOutputSize() const { return {}; }
    // The widest and tallest texture the device takes. Without a device, the
    // limit every phone of the game's kind has.
    static constexpr int kDefaultMaxTextureSize = 4096;
    virtual int getMaxTextureSize() const { return kDefaultMaxTextureSize; }

    // The rest has defaults for renderers that only record draws (tests):
    // they draw into no textures and have no pixels to give.

    // Drawing between begin and end goes into the texture, whose texels are
    // its points (origin bottom left); targets nest. The texture becomes a
    // device-side target: what is drawn there reaches getPixels() only
    // through readPixels. Returns false when the backend cannot do it.
    virtual bool beginRenderTarget(Texture2D*) { return false; }
    virtual void endRenderTarget() {}
    // Clears the current target (the screen between frames' begin and end).
    virtual void clear(const Color4F&) {}
    // The current target's pixels as premultiplied RGBA8, top row first.
    // False (and nothing written) when the backend has no pixels to give.
    virtual bool readPixels(std::vector<uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) { return false; }
    // Whether drawing needs the pictures' pixels (a device does; a renderer
    // that only records draws does not, so nothing need be decoded for it).
    virtual bool drawsPixels() const { return false; }
    // Keeps a copy of the next frame as it is shown, for readPixels after
    // that frame has ended (a screen's back buffer is gone once presented).
    virtual void captureNextFrame() {}

    // A write mask over every draw until it is set back (render masks: draw
    // a shape into the alpha channel only). Combined with each draw's own.
    void setGlobalColorMask(const ColorMask& m) { _globalMask = m; }
    const ColorMask& getGlobalColorMask() const { return _globalMask; }

    // Limits drawing to a rectangle in design points (axis aligned) until the
    // matching pop; nested clips narrow each other. A backend that cannot
    // scissor leaves applyClip alone and draws everything; callers cull what
    // lies wholly outside on their own.
    void pushClipRect(const Rect& r) {
        Rect c = r;
        if (!_clips.empty()) c = intersect(_clips.back(), r);
        _clips.push_back(c);
        applyClip(&_clips.back());
    }
    void popClipRect() {
        if (_clips.empty()) return;
        _clips.pop_back();
        applyClip(_clips.empty() ? nullptr : &_clips.back());
    }
    // The clip in force, or null.
    const Rect* getClipRect() const { return _clips.empty() ? nullptr : &_clips.back(); }

    // What drawing can show, for leaving out what lies wholly outside it: the
    // screen's rectangle in design points, told by whoever draws a frame
    // (null: not known, nothing is left out), and each render target's own
    // rectangle while something draws into it (told by whoever opens the
    // pass, as its texels are its points). The clip in force narrows both.
    void setScreenBounds(const Rect* bounds) {
        _screenKnown = bounds != nullptr;
        if (bounds) _screenBounds = *bounds;
    }
    void pushTargetBounds(const Rect& bounds) { _targetBounds.push_back(bounds); }
    void popTargetBounds() {
        if (!_targetBounds.empty()) _targetBounds.pop_back();
    }
    // Whether a box (axis aligned, in the current target's design points)
    // lies wholly outside what drawing can show, so drawing it would change
    // no pixel. False whenever that is not known.
    bool isOutsideView(const Rect& box) const {
        const Rect* view = _targetBounds.empty() ? (_screenKnown ? &_screenBounds : nullptr) : &_targetBounds.back();
        if (!view) return false;
        const Rect* clip = getClipRect();
        const Rect v = clip ? intersect(*view, *clip) : *view;
        return box.getMaxX() <= v.getMinX() || box.getMinX() >= v.getMaxX() || box.getMaxY() <= v.getMinY() ||
               box.getMinY() >= v.getMaxY();
    }

    const RenderStats& getStats() const { return _stats; }

protected:
    // Whether the draw hides all that was drawn before it on a target of
    // these bounds (design points): an opaque picture at full opacity that
    // replaces what lies under it, writing every channel, over the whole of
    // the target, no clip in force. `state` carries the mask in effect.
    bool hidesEverythingBelow(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                              const uint16_t* indices, size_t indexCount, const Rect& target) const;
    // Whether the draw's result does not depend on what lies under it: an
    // opaque picture at full opacity with a blend that then copies it.
    static bool isOpaqueDraw(const DrawState& state, const Vertex* vertices, size_t vertexCount);
    // Keeps a render target's inked texels up to date with a draw into it
    // (through the clip in force) or a clear of it.
    void inkTarget(Texture2D* target, const Vertex* vertices, size_t vertexCount) const;
    static void inkCleared(Texture2D* target, const Color4F& c);

    // Told whenever the clip changes (null: none); draws merged so far must
    // be flushed under the old clip before the new one applies.
    virtual void applyClip(const Rect*) {}
    static Rect intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
        float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    std::vector<Rect> _clips;
    ColorMask effectiveMask(const ColorMask& m) const {
        return {m.r && _globalMask.r, m.g && _globalMask.g, m.b && _globalMask.b, m.a && _globalMask.a};
    }
    Color4F _clearColor{0, 0, 0, 1};
    ColorMask _globalMask;
    RenderStats _stats;

    // The screen's bounds as told by setScreenBounds, or null.
    const Rect* screenBounds() const { return _screenKnown ? &_screenBounds : nullptr; }

private:
    Rect _screenBounds;
    bool _screenKnown = false;
    std::vector<Rect> _targetBounds;
};

}  // namespace engine

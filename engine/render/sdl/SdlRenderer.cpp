/*
 * Draws the engine's triangles through an SDL renderer with as few calls as it can. drawTriangles
 * turns points into pixels and merges draws of equal state and clip into one open batch. flush
 * closes that batch: inside a frame, screen batches wait in a list, while others go to SDL at
 * once. Waiting lets a clear or a covering draw discard what it would hide. A frame runs from
 * beginFrame to endFrame, with render target passes nested in between. Device copies of pictures
 * are made on demand and tracked in _uploaded.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlBlend.h"

namespace engine {

// Tied to the renderer that made it, so whichever of the two goes first can
// free the device texture while the SDL renderer is still alive.
struct SdlRenderer::DeviceTexture {
    // Compared with the current renderer in deviceTexture: a copy made by another one cannot be
    // used and is replaced.
    SdlRenderer* owner = nullptr;
    // Lets the renderer's destructor find the picture and detach the copy from it.
    Texture2D* texture = nullptr;
    SDL_Texture* sdl = nullptr;
    // The access kind is fixed when SDL creates a texture, so a picture that becomes a render
    // target needs a new copy.
    bool target = false;
};

namespace {
// SDL's software renderer blends straight colour only (source alpha, one
// minus source alpha), so there the premultiplied colours are undone.
uint8_t straight(uint8_t c, unsigned a) { return static_cast<uint8_t>(std::min(255u, (c * 255u + a / 2) / a)); }

// Colour 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. Colour 200 at alpha 100 would give
// 510 and is held at 255. Alpha 0 is left out because it would divide by zero, and 255 because
// nothing would change.
void unpremultiply(SDL_Color& c) {
    if (c.a == 0 || c.a == 255) return;
    c.r = straight(c.r, c.a);
    c.g = straight(c.g, c.a);
    c.b = straight(c.b, c.a);
}

// count is in pixels, not bytes.
void unpremultiply(uint8_t* rgba, size_t count) {
    for (size_t i = 0; i < count; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k) rgba[k] = straight(rgba[k], a);
    }
}
}  // namespace

// Runs as the deleter of a picture's backend handle, so it serves both a picture that dies first
// and a renderer that detaches its pictures. The record leaves _uploaded before it is deleted, so
// the set holds no dangling pointer.
void SdlRenderer::destroyDeviceTexture(void* handle) {
    auto* dt = static_cast<DeviceTexture*>(handle);
    if (dt->owner) {
        dt->owner->_uploaded.erase(dt);
        if (dt->sdl) SDL_DestroyTexture(dt->sdl);
    }
    delete dt;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0) {
        // With _customBlend off, deviceTexture and drawTriangles turn premultiplied colours back
        // into straight ones.
        if (std::strcmp(info.name, "software") == 0) _customBlend = false;
        // Zero means the driver names no limit.
        if (info.max_texture_width > 0 && info.max_texture_height > 0)
            _maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
    }
}

SdlRenderer::~SdlRenderer() {
    // Waiting draws hold pictures whose device copies are about to go.
    _waiting.clear();
    _batch = {};
    // A copy of the set, because each detach below erases its record from _uploaded and would
    // invalidate an iterator walking it.
    std::vector<DeviceTexture*> all(_uploaded.begin(), _uploaded.end());
    for (DeviceTexture* dt : all) {
        // Detaching runs destroyDeviceTexture through the texture's deleter.
        dt->texture->setBackendHandle(nullptr, nullptr);
    }
}

Size SdlRenderer::getOutputSize() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The visible area in points. Without a design size one point is one output pixel.
Rect SdlRenderer::designBounds() const {
    Size design = _designSize ? _designSize() : Size{};
    if (design.isEmpty()) design = getOutputSize();
    return {0, 0, design.width, design.height};
}

void SdlRenderer::beginFrame() {
    _stats = {};
    _targets.clear();
    _batch.vertices.clear();
    _batch.indices.clear();
    dropWaiting();
    if (!_renderer) return;
    _inFrame = true;
    bindCurrentTarget();
    // The clear is only remembered. submitWaiting carries it out, unless a draw that hides the
    // whole screen cancels it first.
    _waitingClear = _clearColor;
}

void SdlRenderer::endFrame() {
    if (!_renderer) return;
    // Must come before the targets are cleared: a batch left open in a target would otherwise be
    // queued for the screen.
    flush();
    _targets.clear();
    bindCurrentTarget();
    submitWaiting();
    // The capture has to be read before the present, and while _inFrame is still set, or
    // readPixels would answer with the previous capture. If reading fails, the earlier capture is
    // kept.
    if (_captureNext || _captureAlways) {
        _captureNext = false;
        Capture shot;
        if (readPixels(shot.rgba, shot.width, shot.height)) _captured = std::move(shot);
    }
    _inFrame = false;
    SDL_RenderPresent(_renderer);
}

void SdlRenderer::bindCurrentTarget() {
    // The clip last given to SDL is not relied on across a change of target, so the next batch
    // sets it again.
    _deviceClipKnown = false;
    if (!_targets.empty()) {
        Texture2D* t = _targets.back();
        SDL_SetRenderTarget(_renderer, deviceTexture(t));
        // Points count upwards and pixels downwards. In a target 256 pixels high, y = 0 maps to
        // 256 and y = 256 maps to 0.
        _toPixels = {1, 0, 0, -1, 0, static_cast<float>(t->getPixelsHigh())};
        // Needs the new _toPixels, since the same clip in points covers different pixels in each
        // target.
        _clip = pixelClip(getClipRect());
        return;
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    Size out = getOutputSize();
    const Size design = designBounds().size;
    const float sx = out.width / design.width, sy = out.height / design.height;
    // With a design of 1024 x 768 on an output of 2048 x 1536 both scales are 2, so point (100,
    // 768) lands on pixel (200, 0).
    _toPixels = {sx, 0, 0, -sy, 0, out.height};
    _clip = pixelClip(getClipRect());
}

void SdlRenderer::applyClip(const Rect* clip) {
    if (!_renderer) return;
    flush();  // what was merged so far belongs to the old clip
    _clip = pixelClip(clip);
}

// The flip of y swaps top and bottom, so the corners are sorted after mapping, and the edges are
// rounded outwards to keep partly covered pixels. At scale 1 and height 768, a clip at (10.5, 20)
// of 100 x 50 becomes x 10 to 111 and y 698 to 748.
std::optional<SDL_Rect> SdlRenderer::pixelClip(const Rect* clip) const {
    if (!clip) return std::nullopt;
    const Vec2 a = _toPixels.apply(clip->origin);
    const Vec2 b = _toPixels.apply(Vec2{clip->getMaxX(), clip->getMaxY()});
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    // SDL takes an empty rectangle as "no clip"; a clip of no area shows nothing.
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{-2, -2, 1, 1};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

namespace {
bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}
}  // namespace

// Skips the SDL call when the device already has this clip. A missing clip turns clipping off.
void SdlRenderer::setDeviceClip(const std::optional<SDL_Rect>& clip) {
    if (_deviceClipKnown && sameClip(_deviceClip, clip)) return;
    SDL_RenderSetClipRect(_renderer, clip ? &*clip : nullptr);
    _deviceClip = clip;
    _deviceClipKnown = true;
}

// Narrows clip to the part of a quad where its picture has ink. Returns false when nothing would
// show, and true when the draw must go on. Whenever the shape is not understood, it returns true
// with clip unchanged, which costs speed but not correctness.
bool SdlRenderer::inkScissor(Texture2D* texture, const Vertex* v, size_t vertexCount, size_t indexCount,
                             std::optional<SDL_Rect>& clip) const {
    Rect ink;
    if (vertexCount != 4 || indexCount != 6 || !texture->getInkedRect(ink)) return true;
    if (ink.isEmpty()) return false;
    const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    if (ink.size.width >= tw && ink.size.height >= th) return true;
    // The quad's affine map from picture coordinates to points, from three
    // corners; the fourth must agree.
    const Vec2 du1 = v[1].texCoord - v[0].texCoord, du2 = v[2].texCoord - v[0].texCoord;
    const float det = du1.x * du2.y - du1.y * du2.x;
    // Three texture corners on one line have no inverse map, so the draw keeps its clip.
    if (std::abs(det) < 1e-12f) return true;
    const Vec2 dp1 = v[1].position - v[0].position, dp2 = v[2].position - v[0].position;
    // The inverse of the matrix with columns du1 and du2. It tells how much of each edge a texture
    // offset contains, and toPoints then adds up the same shares of dp1 and dp2. For a quad 100
    // points wide showing the whole picture, a step of 0.5 in u gives 50 points.
    const float i00 = du2.y / det, i01 = -du2.x / det, i10 = -du1.y / det, i11 = du1.x / det;
    const AffineTransform toPoints{dp1.x * i00 + dp2.x * i10,
                                   dp1.y * i00 + dp2.y * i10,
                                   dp1.x * i01 + dp2.x * i11,
                                   dp1.y * i01 + dp2.y * i11,
                                   0,
                                   0};
    auto map = [&](Vec2 uv) { return v[0].position + toPoints.apply(uv - v[0].texCoord); };
    // More than half a point off means the quad is not a parallelogram in this mapping, and the
    // ink could lie elsewhere.
    if (map(v[3].texCoord).distance(v[3].position) > 0.5f) return true;
    // Linear filtering reaches one texel past the ink; one more for rounding.
    const Rect reach{(ink.getMinX() - 2) / tw, (ink.getMinY() - 2) / th, (ink.size.width + 4) / tw,
                     (ink.size.height + 4) / th};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const Vec2 corners[4] = {{reach.getMinX(), reach.getMinY()},
                             {reach.getMaxX(), reach.getMinY()},
                             {reach.getMinX(), reach.getMaxY()},
                             {reach.getMaxX(), reach.getMaxY()}};
    // A turned quad can put any corner outermost, so all four are mapped and their bounding box
    // taken. The first one seeds the limits.
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = _toPixels.apply(map(corners[i]));
        x0 = i ? std::min(x0, p.x) : p.x;
        x1 = i ? std::max(x1, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y;
        y1 = i ? std::max(y1, p.y) : p.y;
    }
    int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
    int r = static_cast<int>(std::ceil(x1)) + 1, b = static_cast<int>(std::ceil(y1)) + 1;
    // Only ever shrinks the caller's clip. If the two do not overlap, the draw shows nothing.
    if (clip) {
        l = std::max(l, clip->x);
        t = std::max(t, clip->y);
        r = std::min(r, clip->x + clip->w);
        b = std::min(b, clip->y + clip->h);
    }
    if (r <= l || b <= t) return false;
    clip = SDL_Rect{l, t, r - l, b - t};
    return true;
}

// Returns the device copy with current pixels, creating or replacing it when needed. The result is
// null for a picture of zero size or when SDL could not make the texture.
SDL_Texture* SdlRenderer::deviceTexture(Texture2D* texture) {
    if (!texture || !_renderer) return nullptr;
    auto* dt = static_cast<DeviceTexture*>(texture->getBackendHandle());
    const bool wantTarget = texture->isRenderTarget();
    if (!dt || dt->owner != this || dt->target != wantTarget) {
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        SDL_Texture* sdl =
            w > 0 && h > 0 ? SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                                               wantTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h)
                           : nullptr;
        if (!sdl && w > 0 && h > 0)
            logWarning("Renderer: cannot make a device texture for \"%s\" (%s)", texture->getName().c_str(),
                       SDL_GetError());
        // The record is kept even when sdl is null, so a failed creation is not tried and logged
        // again on each draw.
        dt = new DeviceTexture{this, texture, sdl, wantTarget};
        _uploaded.insert(dt);
        texture->setBackendHandle(dt, &SdlRenderer::destroyDeviceTexture);
        // The new copy is empty; with the uploaded generation at 0, a picture of any other
        // generation is sent again below.
        texture->setUploadedGeneration(0);
        if (sdl) SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    }
    if (dt->sdl && texture->getUploadedGeneration() != texture->getGeneration()) {
        const auto& px = texture->pixelsForUpload();
        // SDL reads height rows of width * 4 bytes, so a shorter buffer is not passed to it.
        if (px.size() >= static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4) {
            if (_customBlend) {
                SDL_UpdateTexture(dt->sdl, nullptr, px.data(), texture->getPixelsWide() * 4);
            } else {
                // Only a copy is converted; the picture's own pixels stay premultiplied.
                std::vector<uint8_t> straight = px;
                unpremultiply(straight.data(), straight.size() / 4);
                SDL_UpdateTexture(dt->sdl, nullptr, straight.data(), texture->getPixelsWide() * 4);
            }
        }
        texture->uploaded();
    }
    return dt->sdl;
}

void SdlRenderer::setBlend(SDL_Texture* texture, const DrawState& state) {
    const ColorMask mask = state.mask;
    if (!isExpressibleMask(mask) && !_warnedMask) {
        _warnedMask = true;
        logWarning("Renderer: a write mask on some colour channels only is drawn as all colour channels");
    }
    const SdlBlendFactors factors = sdlBlendFactors(state.blend, mask);
    // A plain copy is drawn as one: a rasterizer can then skip reading what
    // lies under it, and drop what it hides.
    const SdlBlendFactors copy{SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO};
    // One and Zero with a full mask equal the copy. With alpha masked off, the alpha pair is Zero
    // and One, so a composed mode is still needed.
    SDL_BlendMode mode = factors == copy ? SDL_BLENDMODE_NONE : composeSdlBlendMode(factors);
    // SDL keeps the blend mode on the texture for textured draws and on the renderer for plain
    // ones.
    int rc = texture ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(_renderer, mode);
    if (rc == 0) return;
    if (!_warnedBlend) {
        _warnedBlend = true;
        logWarning("Renderer: this SDL renderer refuses custom blending (%s); using the nearest built-in mode",
                   SDL_GetError());
    }
    mode = nearestBuiltinBlendMode(state.blend);
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(_renderer, mode);
}

void SdlRenderer::drawTriangles(const DrawState& state, const Vertex* vertices, size_t vertexCount,
                                const uint16_t* indices, size_t indexCount) {
    if (!_renderer || !vertices || !indices || indexCount < 3) return;
    DrawState s = state;
    s.mask = effectiveMask(state.mask);
    const bool screen = _targets.empty();
    // Everything queued, the open batch and the pending clear would be painted over, so all three
    // are dropped before this draw is added. Inside a target this cannot be done, as its batches
    // may already have been submitted.
    if (screen && _inFrame && hidesEverythingBelow(s, vertices, vertexCount, indices, indexCount, designBounds())) {
        dropWaiting();
        _batch.vertices.clear();
        _batch.indices.clear();
        _waitingClear.reset();
    }
    if (!screen) inkTarget(_targets.back(), vertices, vertexCount);
    // A copy for this draw, so that narrowing it to the ink does not affect later draws.
    std::optional<SDL_Rect> clip = _clip;
    if (s.texture && s.texture->isRenderTarget() && s.blend.ignoresClearSource() &&
        !inkScissor(s.texture, vertices, vertexCount, indexCount, clip))
        return;  // every texel it shows is transparent: nothing changes
    // Done before the comparison with the batch, so that opaque draws merge by the state they are
    // really drawn with.
    if (isOpaqueDraw(s, vertices, vertexCount)) s.blend = BlendFunc::DISABLE;
    if (!_batch.indices.empty() && (s != _batch.state || !sameClip(clip, _batch.clip))) flush();
    _batch.state = s;
    _batch.clip = clip;
    // Indices count from the start of the batch. If it already holds 4 vertices, index 2 of this
    // draw is stored as 6.
    const int base = static_cast<int>(_batch.vertices.size());
    const AffineTransform& m = _toPixels;
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position = {m.a * v.position.x + m.c * v.position.y + m.tx, m.b * v.position.x + m.d * v.position.y + m.ty};
        out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        if (!_customBlend) unpremultiply(out.color);
        out.tex_coord = {v.texCoord.x, v.texCoord.y};
        _batch.vertices.push_back(out);
    }
    // One or two indices left over form no triangle: of 8, only the first 6 are used.
    const size_t whole = indexCount - indexCount % 3;
    for (size_t i = 0; i < whole; ++i) {
        if (indices[i] >= vertexCount) {
            logWarning("Renderer: a triangle index beyond its vertices; the draw is dropped");
            // Undoes just this draw: its vertices from base on, and the i indices added so far.
            // Draws merged earlier stay in the batch.
            _batch.vertices.resize(static_cast<size_t>(base));
            _batch.indices.resize(_batch.indices.size() - i);
            return;
        }
        _batch.indices.push_back(base + indices[i]);
    }
}

void SdlRenderer::flush() {
    if (_batch.indices.empty()) {
        _batch.vertices.clear();
        return;
    }
    if (_targets.empty() && _inFrame) {
        // Into a waiting slot, whose vectors keep their room from frame to
        // frame; the open batch takes the slot's emptied ones.
        if (_waitingUsed == _waiting.size()) _waiting.emplace_back();
        Batch& slot = _waiting[_waitingUsed++];
        // The batch may take over an old state from the slot. That does no harm, because
        // drawTriangles compares states only while the batch has indices.
        std::swap(slot, _batch);
        // Keeps the picture for the waiting draw until dropWaiting releases it. It must follow the
        // swap, since the slot has this batch's state only from then on.
        slot.hold = slot.state.texture;
        _batch.vertices.clear();
        _batch.indices.clear();
        return;
    }
    submit(_batch);
    _batch.vertices.clear();
    _batch.indices.clear();
}

// Pixels are uploaded here and not in drawTriangles, so a waiting draw shows its picture as it is
// at submission.
void SdlRenderer::submit(Batch& b) {
    SDL_Texture* tex = deviceTexture(b.state.texture);
    // A picture with no device copy (zero size): nothing to draw.
    if (b.state.texture && !tex) return;
    setDeviceClip(b.clip);
    setBlend(tex, b.state);
    if (SDL_RenderGeometry(_renderer, tex, b.vertices.data(), static_cast<int>(b.vertices.size()), b.indices.data(),
                           static_cast<int>(b.indices.size())) != 0 &&
        !_warnedGeometry) {
        _warnedGeometry = true;
        logWarning("Renderer: SDL_RenderGeometry failed (%s)", SDL_GetError());
    }
    ++_stats.geometryCalls;
    _stats.triangles += b.indices.size() / 3;
}

// The screen must be the bound target. The clear goes first, then the batches in the order they
// were drawn.
void SdlRenderer::submitWaiting() {
    if (_waitingClear) {
        clearNow(*_waitingClear);
        _waitingClear.reset();
    }
    for (size_t i = 0; i < _waitingUsed; ++i) submit(_waiting[i]);
    dropWaiting();
}

// Slots are emptied but not removed, so their vectors can be reused. Only the first _waitingUsed
// slots hold anything.
void SdlRenderer::dropWaiting() {
    for (size_t i = 0; i < _waitingUsed; ++i) {
        _waiting[i].hold = nullptr;
        _waiting[i].vertices.clear();
        _waiting[i].indices.clear();
    }
    _waitingUsed = 0;
}

bool SdlRenderer::beginRenderTarget(Texture2D* target) {
    if (!_renderer || !target) {
        logWarning("Renderer: render target without a texture or a device");
        return false;
    }
    // Set before asking for the device copy, so that deviceTexture makes one SDL can draw into.
    target->setRenderTarget(true);
    if (!deviceTexture(target)) return false;
    // The open batch belongs to the surface bound so far, so it goes out before the new target is
    // pushed. After a failure above nothing has changed, and the caller must not end the pass.
    flush();
    // The pass may change a picture that the waiting screen draws show.
    if (_targets.empty()) submitWaiting();
    _targets.push_back(target);
    bindCurrentTarget();
    return true;
}

void SdlRenderer::endRenderTarget() {
    if (_targets.empty()) return;
    // Before the pop, or the target's last batch would land on whatever lies below it. A call
    // without an open target is ignored.
    flush();
    _targets.pop_back();
    bindCurrentTarget();
}

void SdlRenderer::clear(const Color4F& c) {
    if (!_renderer) return;
    flush();
    if (_targets.empty() && _inFrame) {
        // The whole screen goes: so does all that waits to be drawn on it.
        dropWaiting();
        _waitingClear = c;
        return;
    }
    if (!_targets.empty()) inkCleared(_targets.back(), c);
    clearNow(c);
}

void SdlRenderer::clearNow(const Color4F& c) {
    Color4B b = c.toColor4B();
    // The mode and colour left behind do not reach later draws: submit sets the blend for each
    // batch, and the vertices bring their own colours.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, b.r, b.g, b.b, b.a);
    SDL_RenderClear(_renderer);
}

// Reads the innermost target, or the screen during a frame, or the last capture outside one. The
// output arguments are written only on success.
bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!_renderer) return false;
    if (_targets.empty() && !_inFrame) {
        // The back buffer is undefined after a present; only a capture is left.
        if (!_captured) return false;
        rgba = _captured->rgba;
        width = _captured->width;
        height = _captured->height;
        return true;
    }
    // Queued draws have to reach SDL first, or the picture read back would lack them.
    flush();
    if (_targets.empty()) submitWaiting();
    int w = 0, h = 0;
    if (!_targets.empty()) {
        w = _targets.back()->getPixelsWide();
        h = _targets.back()->getPixelsHigh();
    } else {
        const Size out = getOutputSize();
        w = static_cast<int>(out.width);
        h = static_cast<int>(out.height);
    }
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // A surface of zero size counts as success and gives an empty buffer.
    const int rc =
        w > 0 && h > 0 ? SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) : 0;
    if (rc != 0) {
        logWarning("Renderer: cannot read pixels back (%s)", SDL_GetError());
        return false;
    }
    rgba = std::move(px);
    width = w;
    height = h;
    return true;
}

}  // namespace engine

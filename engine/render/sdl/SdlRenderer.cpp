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
    SdlRenderer* owner = nullptr;
    Texture2D* texture = nullptr;
    SDL_Texture* sdl = nullptr;
    bool target = false;
};

namespace {
// SDL's software renderer blends straight colour only (source alpha, one
// minus source alpha), so there the premultiplied colours are undone.
uint8_t straight(uint8_t c, unsigned a) { return static_cast<uint8_t>(std::min(255u, (c * 255u + a / 2) / a)); }

void unpremultiply(SDL_Color& c) {
    if (c.a == 0 || c.a == 255) return;
    c.r = straight(c.r, c.a);
    c.g = straight(c.g, c.a);
    c.b = straight(c.b, c.a);
}

void unpremultiply(uint8_t* rgba, size_t count) {
    for (size_t i = 0; i < count; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k) rgba[k] = straight(rgba[k], a);
    }
}
}  // namespace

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
        if (std::strcmp(info.name, "software") == 0) _customBlend = false;
        // Zero means the driver names no limit.
        if (info.max_texture_width > 0 && info.max_texture_height > 0)
            _maxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
    }
}

SdlRenderer::~SdlRenderer() {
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

void SdlRenderer::beginFrame() {
    _stats = {};
    _targets.clear();
    _vertices.clear();
    _indices.clear();
    if (!_renderer) return;
    _inFrame = true;
    bindCurrentTarget();
    clear(_clearColor);
}

void SdlRenderer::endFrame() {
    if (!_renderer) return;
    flush();
    _targets.clear();
    bindCurrentTarget();
    if (_captureNext || _captureAlways) {
        _captureNext = false;
        Capture shot;
        if (readPixels(shot.rgba, shot.width, shot.height)) _captured = std::move(shot);
    }
    _inFrame = false;
    SDL_RenderPresent(_renderer);
}

void SdlRenderer::bindCurrentTarget() {
    if (!_targets.empty()) {
        Texture2D* t = _targets.back();
        SDL_SetRenderTarget(_renderer, deviceTexture(t));
        _toPixels = {1, 0, 0, -1, 0, static_cast<float>(t->getPixelsHigh())};
        setDeviceClip(getClipRect());
        return;
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    Size out = getOutputSize();
    Size design = _designSize ? _designSize() : Size{};
    if (design.isEmpty()) design = out;
    const float sx = out.width / design.width, sy = out.height / design.height;
    _toPixels = {sx, 0, 0, -sy, 0, out.height};
    setDeviceClip(getClipRect());
}

void SdlRenderer::applyClip(const Rect* clip) {
    if (!_renderer) return;
    flush();  // what was merged so far belongs to the old clip
    setDeviceClip(clip);
}

void SdlRenderer::setDeviceClip(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Vec2 a = _toPixels.apply(clip->origin);
    const Vec2 b = _toPixels.apply(Vec2{clip->getMaxX(), clip->getMaxY()});
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    // SDL takes an empty rectangle as "no clip"; a clip of no area shows nothing.
    SDL_Rect r{x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
    if (x1 <= x0 || y1 <= y0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
}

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
        dt = new DeviceTexture{this, texture, sdl, wantTarget};
        _uploaded.insert(dt);
        texture->setBackendHandle(dt, &SdlRenderer::destroyDeviceTexture);
        texture->setUploadedGeneration(0);
        if (sdl) SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    }
    if (dt->sdl && texture->getUploadedGeneration() != texture->getGeneration()) {
        const auto& px = texture->pixelsForUpload();
        if (px.size() >= static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4) {
            if (_customBlend) {
                SDL_UpdateTexture(dt->sdl, nullptr, px.data(), texture->getPixelsWide() * 4);
            } else {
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
    SDL_BlendMode mode = composeSdlBlendMode(sdlBlendFactors(state.blend, mask));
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
    if (!_indices.empty() && s != _batchState) flush();
    _batchState = s;
    const int base = static_cast<int>(_vertices.size());
    const AffineTransform& m = _toPixels;
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position = {m.a * v.position.x + m.c * v.position.y + m.tx, m.b * v.position.x + m.d * v.position.y + m.ty};
        out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        if (!_customBlend) unpremultiply(out.color);
        out.tex_coord = {v.texCoord.x, v.texCoord.y};
        _vertices.push_back(out);
    }
    const size_t whole = indexCount - indexCount % 3;
    for (size_t i = 0; i < whole; ++i) {
        if (indices[i] >= vertexCount) {
            logWarning("Renderer: a triangle index beyond its vertices; the draw is dropped");
            _vertices.resize(static_cast<size_t>(base));
            _indices.resize(_indices.size() - i);
            return;
        }
        _indices.push_back(base + indices[i]);
    }
}

void SdlRenderer::flush() {
    if (_indices.empty()) {
        _vertices.clear();
        return;
    }
    SDL_Texture* tex = deviceTexture(_batchState.texture);
    if (_batchState.texture && !tex) {
        // A picture with no device copy (zero size): nothing to draw.
        _vertices.clear();
        _indices.clear();
        return;
    }
    setBlend(tex, _batchState);
    if (SDL_RenderGeometry(_renderer, tex, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size())) != 0 &&
        !_warnedGeometry) {
        _warnedGeometry = true;
        logWarning("Renderer: SDL_RenderGeometry failed (%s)", SDL_GetError());
    }
    ++_stats.geometryCalls;
    _stats.triangles += _indices.size() / 3;
    _vertices.clear();
    _indices.clear();
}

bool SdlRenderer::beginRenderTarget(Texture2D* target) {
    if (!_renderer || !target) {
        logWarning("Renderer: render target without a texture or a device");
        return false;
    }
    target->setRenderTarget(true);
    if (!deviceTexture(target)) return false;
    flush();
    _targets.push_back(target);
    bindCurrentTarget();
    return true;
}

void SdlRenderer::endRenderTarget() {
    if (_targets.empty()) return;
    flush();
    _targets.pop_back();
    bindCurrentTarget();
}

void SdlRenderer::clear(const Color4F& c) {
    if (!_renderer) return;
    flush();
    Color4B b = c.toColor4B();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, b.r, b.g, b.b, b.a);
    SDL_RenderClear(_renderer);
}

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
    flush();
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

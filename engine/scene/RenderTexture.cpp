/*
 * Draws nodes into a texture at once, shows that texture through a child sprite and can save it as
 * a PNG. A pass runs from begin to end: begin redirects the stage's renderer, narrows its bounds
 * and swaps its colour mask, and end undoes these in reverse order. drawNode, clear and
 * setColorMask act through _target while the pass is open. readPixels joins an open pass or opens
 * a bare one of its own; saveToFile defers to writePng, which reads the pixels and encodes them.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"

namespace engine {

namespace fs = std::filesystem;

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleasedWith<RenderTexture>([&](RenderTexture& rt) { return rt.initWithSize(width, height); });
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    if (width < 1 || height < 1) {
        logWarning("RenderTexture: no texture of %dx%d", width, height);
        return false;
    }
    _width = width;
    _height = height;
    _texture = Texture2D::createEmpty(width, height, "render texture");
    if (!_texture) return false;
    _texture->setRenderTarget(true);
    _sprite = Sprite::createWithTexture(_texture.get());
    if (!_sprite) return false;
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    // The sprite's anchor is its middle, so half the size makes it cover the node's box exactly.
    _sprite->setPosition(size.width / 2, size.height / 2);
    addChild(_sprite.get());
    return true;
}

RenderTexture::~RenderTexture() {
    // A pass left open would leave the renderer drawing into a freed texture.
    if (_drawing) end();
}

Renderer* RenderTexture::renderer() {
    Renderer* r = Stage::current() ? Stage::current()->getRenderer() : nullptr;
    if (!r && !_warned) {
        _warned = true;
        logWarning("RenderTexture: no renderer; nothing is drawn into the %dx%d texture", _width, _height);
    }
    return r;
}

bool RenderTexture::begin() {
    // Passes do not nest on one texture: a second begin joins the open one, and the first end
    // closes it.
    if (_drawing) return true;
    Renderer* r = renderer();
    if (!r) return false;
    if (!r->beginRenderTarget(_texture.get())) {
        if (!_warned) {
            _warned = true;
            logWarning("RenderTexture: the renderer cannot draw into a %dx%d texture", _width, _height);
        }
        return false;
    }
    _target = r;
    _drawing = true;
    // What is drawn into the texture shows only inside it.
    r->pushTargetBounds({0, 0, static_cast<float>(_width), static_cast<float>(_height)});
    // Kept until end, so whatever was being drawn before the pass gets its own mask back.
    _maskBefore = r->getGlobalColorMask();
    r->setGlobalColorMask(_mask);
    return true;
}

bool RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (!begin()) return false;
    // The texture holds premultiplied colour, as every picture does.
    _target->clear({r * a, g * a, b * a, a});
    return true;
}

void RenderTexture::end() {
    if (!_drawing) return;
    _target->setGlobalColorMask(_maskBefore);
    _target->popTargetBounds();
    _target->endRenderTarget();
    _target = nullptr;
    _drawing = false;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (_drawing) {
        _target->clear({r * a, g * a, b * a, a});
        return;
    }
    if (beginWithClear(r, g, b, a)) end();
}

void RenderTexture::drawNode(Node* node) {
    if (!node || !_drawing) return;
    node->visit(_target, AffineTransform::identity());
}

void RenderTexture::setColorMask(const ColorMask& mask) {
    _mask = mask;
    if (_drawing) _target->setGlobalColorMask(mask);
}

bool RenderTexture::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Renderer* r = renderer();
    if (!r) return false;
    const bool nested = _drawing;
    // Bounds and mask are left alone here, since nothing is drawn. An open pass is read as it
    // stands and stays open.
    if (!nested && !r->beginRenderTarget(_texture.get())) return false;
    const bool ok = r->readPixels(rgba, width, height);
    if (!nested) r->endRenderTarget();
    if (ok && (width != _width || height != _height)) {
        logWarning("RenderTexture: read %dx%d pixels from a %dx%d texture", width, height, _width, _height);
        return false;
    }
    return ok;
}

void RenderTexture::saveToFile(const std::string& fileName, bool withAlpha, SaveCallback callback) {
    const std::string fullPath = FileUtils::getInstance()->getWritablePath() + fileName;
    // The captured reference keeps this texture alive until the deferred job has run. The pixels
    // are read then, so draws made after this call can still show up in the file.
    RefPtr<RenderTexture> self(this);
    Stage::get().runAfterDraw([self, fullPath, withAlpha, callback = std::move(callback)]() {
        const bool written = self->writePng(fullPath, withAlpha);
        if (callback) callback(written, fullPath);
    });
}

bool RenderTexture::writePng(const std::string& fullPath, bool withAlpha) {
    if (fs::path(fullPath).filename().empty()) {
        logWarning("RenderTexture: no file name to save to in \"%s\"", fullPath.c_str());
        return false;
    }
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h)) {
        logWarning("RenderTexture: cannot read the texture back; \"%s\" is not written", fullPath.c_str());
        return false;
    }
    for (size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        if (!withAlpha) {
            px[i + 3] = 255;  // premultiplied colour is the picture over black
        } else if (a != 0 && a != 255) {
            // Divides the alpha back out, as PNG stores straight alpha, with a / 2 for rounding:
            // 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. The cap handles colour above
            // its alpha, which blending can leave. Alpha 0 would divide by zero and 255 changes
            // nothing, so both are skipped.
            for (size_t k = 0; k < 3; ++k)
                px[i + k] = static_cast<uint8_t>(std::min(255u, (px[i + k] * 255u + a / 2) / a));
        }
    }
    std::error_code ec;
    const fs::path dir = fs::path(fullPath).parent_path();
    // The error code form does not throw; if the directory cannot be made, the outcome is left to
    // savePng.
    if (!dir.empty()) fs::create_directories(dir, ec);
    std::string error;
    const bool ok = ImageCodec::get().savePng(fullPath, w, h, px.data(), error);
    if (!ok) {
        logWarning("RenderTexture: cannot save \"%s\" (%s)", fullPath.c_str(), error.c_str());
        fs::remove(fullPath, ec);  // no half-written picture for the host to share
    }
    return ok;
}

}  // namespace engine

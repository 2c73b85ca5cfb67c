/*
 * Draws a rectangle of a texture as one tinted quad. Both ways of setting a texture end in
 * setTextureRect, which sets the content size to the rect's, and draw reads rect, size, flips and
 * displayed colour afresh each time. A sprite without a texture is valid and draws nothing.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    // The outcome of loading is not checked: a sprite without a picture still counts as
    // initialised, so create(file) does not fail for it.
    setTexture(file);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!init()) return false;
    _texture = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    _texture = texture;
    // Any earlier rect is replaced by the whole picture, so a part must be chosen after the
    // texture.
    setTextureRect(texture ? Rect{0, 0, texture->getContentSize().width, texture->getContentSize().height} : Rect{});
}

void Sprite::setTexture(const std::string& file) {
    if (file.empty()) {
        logWarning("Sprite: no picture named; the sprite stays empty");
        setTexture(static_cast<Texture2D*>(nullptr));
        return;
    }
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& m) {
    if (!renderer || !_texture || _rect.isEmpty()) return;
    const float tw = static_cast<float>(_texture->getPixelsWide());
    const float th = static_cast<float>(_texture->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    // The rect is in texture pixels from the top left: x 32 and width 64 in a 256 wide texture
    // give u from 0.125 to 0.375. Flipping swaps these coordinates only; the corners stay put.
    float u0 = _rect.getMinX() / tw, u1 = _rect.getMaxX() / tw;
    float v0 = _rect.getMinY() / th, v1 = _rect.getMaxY() / th;  // v0 is the top edge
    if (_flipX) std::swap(u0, u1);
    if (_flipY) std::swap(v0, v1);

    const uint8_t a = _displayedOpacity;
    // Colour is premultiplied: red 200 at opacity 128 becomes 100.
    const Color4B c{static_cast<uint8_t>(_displayedColor.r * a / 255),
                    static_cast<uint8_t>(_displayedColor.g * a / 255),
                    static_cast<uint8_t>(_displayedColor.b * a / 255), a};
    const float w = _contentSize.width, h = _contentSize.height;
    const Vertex quad[4] = {
        {m.apply(Vec2{0, 0}), c, {u0, v1}},
        {m.apply(Vec2{w, 0}), c, {u1, v1}},
        {m.apply(Vec2{0, h}), c, {u0, v0}},
        {m.apply(Vec2{w, h}), c, {u1, v0}},
    };
    DrawState state;
    state.texture = _texture.get();
    state.blend = _blend;
    renderer->drawQuad(state, quad);
}

}  // namespace engine

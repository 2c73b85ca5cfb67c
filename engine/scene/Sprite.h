#pragma once
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ActionTargets.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture, or a rectangle of one, drawn as one quad. The content size is
// the rectangle's size; the anchor defaults to the centre. Frame animations
// swap its picture and flip actions mirror it through the action targets.
class Sprite : public Node, public FrameTarget, public FlipTarget {
public:
    // Never null: a missing picture gives a placeholder (see TextureCache).
    static Sprite* create(const std::string& file);
    static Sprite* create();
    static Sprite* createWithTexture(Texture2D* texture);
    // rect in the picture's pixels, origin top left.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // A new picture; the whole of it is shown and the content size follows.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture.get(); }
    // The part of the picture shown, in its pixels; the content size follows.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }

    void setFlippedX(bool flipped) override { _flipX = flipped; }
    void setFlippedY(bool flipped) override { _flipY = flipped; }
    bool isFlippedX() const override { return _flipX; }
    bool isFlippedY() const override { return _flipY; }

    // A frame is a whole picture: the content size follows it.
    void setFrameTexture(Texture2D* texture) override { setTexture(texture); }
    Texture2D* getFrameTexture() const override { return getTexture(); }

    void setBlendFunc(const BlendFunc& f) { _blend = f; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    bool isClearWhenTransparent() const override { return _blend.ignoresClearSource(); }
    bool getDrawnRect(Rect& local) const override {
        local = {0, 0, _contentSize.width, _contentSize.height};
        return true;
    }

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _flipX = false, _flipY = false;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine

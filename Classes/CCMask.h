#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine

// Shows a copy of a node with a hole cut out of it: a pass draws the object
// into a window-sized texture and then erases the texture wherever the mask
// sprite is opaque (half where it is half-transparent). A pass is a
// snapshot; later changes to the object or the mask show after the next one.
// The object and the mask need not be in any scene, and the object may be
// drawn elsewhere as well.
class CCMask : public engine::Node {
public:
    // Null when either is missing.
    static CCMask* createMaskForObject(engine::Node* object, engine::Sprite* mask);
    bool initWithObject(engine::Node* object, engine::Sprite* mask);

    void mask();
    void maskWithoutClear();
    // Clears to the straight colour (components 0 to 1) before the pass.
    void maskWithClear(float r, float g, float b, float a);
    // Cuts the mask's current shape again into what the texture holds,
    // without drawing the object.
    void reDrawMask();

    void setObject(engine::Node* object);
    void setMask(engine::Sprite* mask);
    engine::Sprite* maskSprite() const { return _maskSprite.get(); }

    virtual engine::RenderTexture* getMasked() const { return _masked.get(); }
    virtual void setMasked(engine::RenderTexture* texture);

private:
    void pass(bool clear, float r, float g, float b, float a, bool withObject);

    engine::RefPtr<engine::Sprite> _maskSprite;
    engine::RefPtr<engine::Node> _object;
    engine::RefPtr<engine::RenderTexture> _masked;
};

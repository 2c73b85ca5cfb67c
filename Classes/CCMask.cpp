#include "Classes/CCMask.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// Whatever the mask covers keeps one minus the mask's alpha of itself.
const BlendFunc kCut{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
}  // namespace

CCMask* CCMask::createMaskForObject(Node* object, Sprite* mask) {
    return createAutoreleasedWith<CCMask>([&](CCMask& node) { return node.initWithObject(object, mask); });
}

bool CCMask::initWithObject(Node* object, Sprite* mask) {
    if (!Node::init()) return false;
    if (!object) {
        logWarning("CCMask: Invalid sprite for object");
        return false;
    }
    if (!mask) {
        logWarning("CCMask: Invalid sprite for mask");
        return false;
    }
    _object = object;
    setMask(mask);

    const Size win = Director::getInstance()->getWinSize();
    RenderTexture* masked = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!masked) return false;
    // Our textures hold premultiplied colour, and the pass cuts colour and
    // alpha alike, so the texture is shown as premultiplied too: a straight
    // source-alpha blend would darken every soft edge of the cut twice.
    masked->getSprite()->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    masked->setPosition(win.width / 2, win.height / 2);
    _masked = masked;
    addChild(masked);
    return true;
}

void CCMask::mask() { pass(false, 0, 0, 0, 0, true); }

void CCMask::maskWithoutClear() { pass(false, 0, 0, 0, 0, true); }

void CCMask::maskWithClear(float r, float g, float b, float a) { pass(true, r, g, b, a, true); }

void CCMask::reDrawMask() { pass(false, 0, 0, 0, 0, false); }

void CCMask::pass(bool clear, float r, float g, float b, float a, bool withObject) {
    if (!_masked) return;
    const bool drawing = clear ? _masked->beginWithClear(r, g, b, a) : _masked->begin();
    if (!drawing) return;
    if (withObject) _masked->drawNode(_object.get());
    // The cut reaches colour as well as alpha: erasing alpha alone would
    // leave premultiplied colour behind in the hole, which shows as a glow.
    _masked->drawNode(_maskSprite.get());
    _masked->end();
}

void CCMask::setObject(Node* object) {
    if (object == _object.get()) return;
    _object = object;
}

void CCMask::setMask(Sprite* mask) {
    if (mask == _maskSprite.get()) return;
    _maskSprite = mask;
    if (mask) mask->setBlendFunc(kCut);
}

void CCMask::setMasked(RenderTexture* texture) {
    if (texture == _masked.get()) return;
    _masked = texture;
}

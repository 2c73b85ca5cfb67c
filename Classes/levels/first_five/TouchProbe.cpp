#include "Classes/levels/first_five/TouchProbe.h"

#include "Classes/Fit.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void TouchProbe::build(Node* parent, Vec2 at, const Look& look) {
    _probe = Sprite::create(look.picture);
    if (look.scale > 0) {
        _probe->setScale(look.scale);
    } else {
        FitScale(_probe);
    }
    _probe->setPosition(at);
    _probe->setVisible(!look.hidden);
    parent->addChild(_probe, look.z);
}

void TouchProbe::follow(Vec2 touch, Vec2 offset) {
    if (_probe) _probe->setPosition(touch + offset);
}

Vec2 TouchProbe::fitted(float dx, float dy) { return {dx * FitX(), dy * FitY()}; }

Rect TouchProbe::box() const { return _probe ? _probe->getBoundingBox() : Rect{}; }

bool TouchProbe::meets(const Node* target) const { return target && box().intersectsRect(target->getBoundingBox()); }

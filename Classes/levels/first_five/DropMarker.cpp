/*
 * Builds a hidden, endlessly turning ring and lets a level show, move and hit-test it. Calls made
 * before build do nothing or answer false.
 */
#include "Classes/levels/first_five/DropMarker.h"

#include "Classes/levels/first_five/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void DropMarker::build(Node* parent, int z, Vec2 at, float turnSeconds) {
    _ring = Pictures::add(parent, "putHint.png", at, z);
    _ring->setVisible(false);
    _ring->runAction(RepeatForever::create(RotateBy::create(turnSeconds, 360)));
}

void DropMarker::show() {
    if (_ring) _ring->setVisible(true);
}

void DropMarker::hide() {
    if (_ring) _ring->setVisible(false);
}

void DropMarker::renew() {
    if (_ring) _ring->setScale(1);
}

void DropMarker::showAgain() {
    renew();
    show();
}

// Opacity 0 means nothing is left to clean. The ring is then left as it was, not hidden.
void DropMarker::showOver(const Node* target) {
    if (target && target->getOpacity() != 0) show();
}

void DropMarker::moveTo(Vec2 at) {
    if (_ring) _ring->setPosition(at);
}

bool DropMarker::isShown() const { return _ring && _ring->isVisible(); }

// Visibility plays no part here: a hidden ring can still be met.
bool DropMarker::meets(const Rect& box) const { return _ring && _ring->getBoundingBox().intersectsRect(box); }

bool DropMarker::reachedBy(const Rect& box) const { return _ring && box.containsPoint(_ring->getPosition()); }

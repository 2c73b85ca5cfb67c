#pragma once
#include "engine/base/Math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The turning ring over where a held thing must go. It turns from the
// moment it is built, shown or not, so its box (the box of the turned
// picture) changes as it turns; levels that drop onto the ring test that box
// or its position.
class DropMarker {
public:
    // Hidden, fitted, one turn every `turnSeconds`.
    void build(engine::Node* parent, int z, engine::Vec2 at, float turnSeconds);
    engine::Sprite* sprite() const { return _ring; }

    void show();
    void hide();
    // The ring at scale 1, the picture's own size rather than the fitted
    // one it is built at: a rub group leaves the ring of a target it
    // finishes at scale 0, and a tool that takes the ring on after it brings
    // it back, shown at once or (renew alone) at its next pick.
    void renew();
    void showAgain();
    // At pick-up a ring shows only over a target that still has dirt left.
    void showOver(const engine::Node* target);
    void moveTo(engine::Vec2 at);

    bool isShown() const;
    // Drops that land on the ring's box, and those that must reach its centre.
    bool meets(const engine::Rect& box) const;
    bool reachedBy(const engine::Rect& box) const;

private:
    engine::Sprite* _ring = nullptr;
};

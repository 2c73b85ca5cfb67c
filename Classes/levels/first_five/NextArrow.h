#pragma once
#include <functional>

#include "engine/base/Math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The arrow that ends one part of a multi-part scene: it waits off the right
// edge, slides in while the screen darkens, pulses in width, and a tap leads
// on. Its opacity is its state (Opacity::kMark: armed, or used once tapped),
// and it is only in reach once it has slid in.
class NextArrow {
public:
    void build(engine::Node* parent, int z);
    engine::Sprite* sprite() const { return _arrow; }

    // The overlay darkens after overlayDelay, the arrow comes in after
    // arrowDelay.
    void enter(engine::Node* overlay, float overlayDelay, float arrowDelay);
    // True when the tap was the arrow's; moveToNext follows its bounce. The
    // filter scene also silences its water first (stopEffects); `first` runs
    // once the tap is taken, before its sound (a machine's hum ending).
    bool tap(engine::Vec2 point, std::function<void()> moveToNext, bool stopEffects = false,
             const std::function<void()>& first = {});
    // Back off the right edge, armed for the next part.
    void leave();

    static engine::Vec2 waitingPoint();

private:
    engine::Sprite* _arrow = nullptr;
};

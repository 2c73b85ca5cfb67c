#pragma once
#include <cstdint>

namespace engine {
class Node;
}

// A control's opacity doubling as its state. A tap may use a control only
// while it is armed, and uses it up at once, so that it reacts once.
struct OpacityMark {
    uint8_t armed;
    uint8_t used;

    bool IsArmed(const engine::Node* control) const;
    // True (and the control marked used) only when it was armed.
    bool Take(engine::Node* control) const;
    void Arm(engine::Node* control) const;
};

namespace Opacity {
// Armed 255, used 254: the rule.
inline constexpr OpacityMark kMark{255, 254};
// The garden's playground objects and most of its tools read it the other way.
inline constexpr OpacityMark kSwappedMark{254, 255};
// A tray thumbnail that is not (or no longer) the one to take.
inline constexpr uint8_t kWaiting = 150;
}  // namespace Opacity

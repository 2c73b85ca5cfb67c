#pragma once
#include <set>

#include "engine/base/Math.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"

namespace desktop {

class AdOverlay;

// Hands the player's input (live or replayed, in window pixels) to the
// game's event dispatcher, unless the ad overlay is up: then a new touch or
// key press closes the overlay and neither it nor what follows from it (its
// moves, its end, the key's release) reaches the game. A touch or key that
// was already down when the overlay appeared still finishes in the game, so
// the game never sees an end without a start or a start without an end.
class InputRouter {
public:
    explicit InputRouter(AdOverlay& ad) : _ad(ad) {}

    void touch(engine::TouchPhase phase, const engine::Vec2& pixel);
    void key(engine::EventKeyboard::KeyCode code, bool pressed);
    // Press and release, delivered in the same frame.
    void pressBack();

private:
    AdOverlay& _ad;
    bool _touchToOverlay = false;
    std::set<engine::EventKeyboard::KeyCode> _keysToOverlay;
};

}  // namespace desktop

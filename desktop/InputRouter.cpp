/*
 * Decides whether the ad overlay or the game gets each touch and key event, and remembers that
 * choice until the touch ends or the key is released. What belongs to the game is queued on the
 * engine's dispatcher.
 */
#include "desktop/InputRouter.h"

#include "desktop/AdOverlay.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"

using engine::EventKeyboard;
using engine::TouchPhase;

namespace desktop {

namespace {
engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
}  // namespace

void InputRouter::touch(TouchPhase phase, const engine::Vec2& pixel) {
    if (phase == TouchPhase::BEGAN) {
        // Decided only at the start of a touch, because after dismiss() the overlay's state no
        // longer tells whose touch this is.
        _touchToOverlay = _ad.isShown();
        if (_touchToOverlay) {
            _ad.dismiss();
            return;
        }
    } else if (_touchToOverlay) {
        if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) _touchToOverlay = false;
        return;
    }
    dispatcher()->queueTouch(phase, pixel);
}

void InputRouter::key(EventKeyboard::KeyCode code, bool pressed) {
    if (pressed && _ad.isShown()) {
        _ad.dismiss();
        _keysToOverlay.insert(code);
        return;
    }
    // erase reports whether this key's press was swallowed, and forgets it, so its next press and
    // release count afresh.
    if (!pressed && _keysToOverlay.erase(code) > 0) return;
    dispatcher()->queueKey(code, pressed);
}

// Goes through key(), so with the overlay up it closes the ad and the game sees neither half.
void InputRouter::pressBack() {
    key(EventKeyboard::KeyCode::KEY_BACK, true);
    key(EventKeyboard::KeyCode::KEY_BACK, false);
}

}  // namespace desktop

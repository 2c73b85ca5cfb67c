/*
 * Translates SDL events into calls on the sink, keeping two pieces of state: whether the finger is
 * down and whether the app is in the background. handle() sorts the events and leaves window
 * events to windowEvent(). Mouse input and replayed touches meet in fingerTouch(), and focus
 * changes meet in sendToBackground() and bringToForeground(), so both sources share the same
 * state.
 */
#include "desktop/WindowEvents.h"

using engine::EventKeyboard;
using engine::TouchPhase;

namespace desktop {

namespace {
bool isBackKey(SDL_Keycode k) { return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK; }

engine::Vec2 at(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
}  // namespace

void WindowEvents::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: _sink.quit(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !_mouseDown)
                fingerTouch(TouchPhase::BEGAN, at(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown) fingerTouch(TouchPhase::MOVED, at(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _mouseDown)
                fingerTouch(TouchPhase::ENDED, at(e.button.x, e.button.y));
            break;
        case SDL_KEYDOWN:
            // A held key repeats; a phone's back key does not.
            if (!e.key.repeat && isBackKey(e.key.keysym.sym)) _sink.key(EventKeyboard::KeyCode::KEY_BACK, true);
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) _sink.key(EventKeyboard::KeyCode::KEY_BACK, false);
            break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        default: break;
    }
}

void WindowEvents::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A size with a zero or negative side is not reported, so the sink gets only positive
            // sizes.
            if (e.data1 > 0 && e.data2 > 0) _sink.resized({static_cast<float>(e.data1), static_cast<float>(e.data2)});
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        // Minimising can bring both events; the _background flag lets only the first one through.
        case SDL_WINDOWEVENT_FOCUS_LOST: sendToBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: bringToForeground(); break;
        default: break;
    }
}

void WindowEvents::fingerTouch(TouchPhase phase, const engine::Vec2& pixel) {
    // BEGAN puts the finger down, MOVED leaves it as it was, and ENDED or CANCELLED lifts it. A
    // MOVED with no finger down therefore does not start a press.
    _mouseDown = phase == TouchPhase::BEGAN || (_mouseDown && phase == TouchPhase::MOVED);
    _lastPixel = pixel;
    _sink.touch(phase, pixel);
}

void WindowEvents::sendToBackground() {
    if (_background) return;
    _background = true;
    // A finger does not stay down while the app is away.
    if (_mouseDown) {
        // Cleared first, so the button's later release is ignored and no ENDED follows the
        // CANCELLED. The window event has no position, hence the last known one.
        _mouseDown = false;
        _sink.touch(TouchPhase::CANCELLED, _lastPixel);
    }
    _sink.background();
}

void WindowEvents::bringToForeground() {
    if (!_background) return;
    _background = false;
    _sink.foreground();
}

}  // namespace desktop

#pragma once
#include <SDL.h>

#include "engine/base/Math.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"

namespace desktop {

// Turns the window's events into what a phone gives the game: the left
// mouse button is the one finger (a press begins the touch, dragging moves
// it, the release ends it; other buttons and plain motion are nothing),
// Escape and Backspace are the back key, minimising or losing focus sends
// the app to the background and coming back brings it to the foreground,
// each once per change.
class WindowEvents {
public:
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void touch(engine::TouchPhase phase, const engine::Vec2& pixel) = 0;
        virtual void key(engine::EventKeyboard::KeyCode code, bool pressed) = 0;
        virtual void resized(const engine::Size& window) = 0;
        virtual void background() = 0;
        virtual void foreground() = 0;
        virtual void quit() = 0;
    };

    explicit WindowEvents(Sink& sink) : _sink(sink) {}
    void handle(const SDL_Event& e);

    // What a replay sends, taken as the window's own: its touches are the
    // same finger (so going away cancels one that is down), its background
    // and foreground the same focus changes, each once per change.
    void fingerTouch(engine::TouchPhase phase, const engine::Vec2& pixel);
    void sendToBackground();
    void bringToForeground();

private:
    void windowEvent(const SDL_WindowEvent& e);

    Sink& _sink;
    bool _mouseDown = false;
    engine::Vec2 _lastPixel;
    bool _background = false;
};

}  // namespace desktop

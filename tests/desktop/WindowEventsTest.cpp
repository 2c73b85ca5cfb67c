/*
 * Checks how raw SDL events become touches, back keys, size changes and background trips. Small
 * builders make the events, feed() runs them through a new WindowEvents, and a recording sink
 * turns each callback into a word. Comparing the whole string pins down order and also shows which
 * events produced nothing.
 */
#include "desktop/WindowEvents.h"

#include <gtest/gtest.h>

#include <string>

using desktop::WindowEvents;
using engine::EventKeyboard;
using engine::TouchPhase;

namespace {

// Writes down what the events came to, one word each.
struct Recorder : WindowEvents::Sink {
    std::string heard;
    void add(const std::string& w) { heard += (heard.empty() ? "" : " ") + w; }
    void touch(TouchPhase phase, const engine::Vec2& p) override {
        // Indexed by the numeric value of the phase, so the names must stay in the order of the
        // enum.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        // Coordinates are cut to whole numbers, which is exact for the integer positions used
        // here.
        add(std::string(names[static_cast<int>(phase)]) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
            std::to_string(static_cast<int>(p.y)));
    }
    void key(EventKeyboard::KeyCode code, bool pressed) override {
        add(std::string(code == EventKeyboard::KeyCode::KEY_BACK ? "back" : "other") + (pressed ? "+" : "-"));
    }
    void resized(const engine::Size& s) override {
        add("size" + std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height)));
    }
    void background() override { add("bg"); }
    void foreground() override { add("fg"); }
    void quit() override { add("quit"); }
};

// SDL_Event is a union, so each builder zeroes it and then fills only the member that belongs to
// the type.
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

// Every call starts with a new translator, so a held finger or a background state cannot leak from
// one sequence into the next.
std::string feed(const std::vector<SDL_Event>& events) {
    Recorder r;
    WindowEvents w(r);
    for (const SDL_Event& e : events) w.handle(e);
    return r.heard;
}

// Motion counts only while the left button is down. The first and last motions, the right button
// and the second left release therefore leave no word.
TEST(WindowEventsTest, TheLeftButtonIsTheOneFinger) {
    EXPECT_EQ(
        feed({motion(1, 1), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), motion(15, 25),
              button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 16, 26),
              button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 16, 26), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40),
              motion(50, 50), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50)}),
        "began@10,20 moved@15,25 ended@30,40");
}

// The auto-repeated press adds nothing, so each press has one release. The A key is dropped
// altogether rather than reported as "other".
TEST(WindowEventsTest, EscapeAndBackspaceAreTheBackKeyWithoutRepeats) {
    EXPECT_EQ(feed({keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true),
                    keyEvent(SDL_KEYUP, SDLK_ESCAPE), keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE),
                    keyEvent(SDL_KEYUP, SDLK_BACKSPACE), keyEvent(SDL_KEYDOWN, SDLK_a), keyEvent(SDL_KEYUP, SDLK_a)}),
              "back+ back- back+ back-");
}

// Only changes of state count. The opening focus gain finds the app already in front, minimising
// after the focus loss finds it already away, and regaining focus after the restore is no second
// return.
TEST(WindowEventsTest, MinimisingOrLosingFocusIsOneTripToTheBackground) {
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_FOCUS_LOST),
                    window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
                    window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_MINIMIZED)}),
              "bg fg bg");
}

// The cancel comes before "bg" and carries the last known position, 12,22. The finger is gone by
// then, so the release at 30,40 has nothing to end.
TEST(WindowEventsTest, AFingerDownWhenTheAppLeavesIsCancelledAndItsReleaseIgnored) {
    EXPECT_EQ(
        feed({button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), motion(12, 22), window(SDL_WINDOWEVENT_FOCUS_LOST),
              button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40), window(SDL_WINDOWEVENT_FOCUS_GAINED)}),
        "began@10,20 moved@12,22 cancelled@12,22 bg fg");
}

TEST(WindowEventsTest, ResizeAndQuit) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    // A size of 0 by 0 is not passed on, so the sink never has to lay out an empty window.
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600), window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 600), q}),
              "size800x600 quit");
}

}  // namespace

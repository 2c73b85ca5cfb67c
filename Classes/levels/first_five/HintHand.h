#pragma once
#include <functional>
#include <optional>

#include "engine/base/Math.h"

namespace engine {
class ActionInterval;
class Node;
class Sprite;
}  // namespace engine

// A drag hint: the hand appears at `from`, glides to `to` in `seconds`, is
// gone, waits and starts again. The turn runs beside the glide as a loop of
// its own; levels differ in whether it turns at all, whether the turn loop
// shows and hides the hand too, and whether there is a pause.
struct HandPath {
    engine::Vec2 from;
    engine::Vec2 to;
    float seconds = 1;
    bool turns = true;
    float turnFrom = 0;
    float turnTo = 0;
    bool turnShowsAndHides = true;
    // Nothing for the levels that run straight into the next pass.
    std::optional<float> pause = 0.3f;

    // For the hints that keep one speed whatever the distance.
    static float secondsFor(engine::Vec2 from, engine::Vec2 to, float secondsPerPoint);
};

// The hint hand: one "hand.png" the level keeps hidden until its SetHand
// shows a tap hint (pulse) or a drag hint (path), and hides again at the
// next valid touch (cancel).
class HintHand {
public:
    // Hidden, fitted, at the level's z order.
    void build(engine::Node* parent, int z, engine::Vec2 at = {}, float rotation = 0);
    engine::Sprite* sprite() const { return _hand; }

    // Stretches 10 % taller and back, endlessly, at p (as a rule just below
    // the target).
    void pulse(engine::Vec2 p, float rotation = 0);
    // The pulse where a tap hint points at a control: 40 points below it, in
    // the control's parent's space.
    void pulseBelow(const engine::Node* control);
    // That stretch alone, for a level that shows the hand its own way.
    static engine::ActionInterval* pulsing();
    void path(const HandPath& path);
    void cancel();

    // The demo of the first drag that a public place shows from its start
    // until the first pick: the hand, visible at `at`, waits `firstWait`
    // where the level has a wait, shows, glides to `bin` in 1 s, rests
    // 0.3 s, hides and slips back to `start` in 0.2 s, endlessly. Its first
    // pass thus goes from `at`; every later one drags from `start` to `bin`.
    void demo(engine::Node* parent, int z, engine::Vec2 at, engine::Vec2 bin, engine::Vec2 start, float firstWait = 0);
    // The same loop on the hand as built, whatever it was showing.
    void demo(engine::Vec2 at, engine::Vec2 bin, engine::Vec2 start, float firstWait = 0);

    // SetHand again after `delay`; a re-arm still pending is replaced, so the
    // hint comes once.
    static void rearm(engine::Node* owner, float delay, std::function<void()> setHand);
    static void cancelRearm(engine::Node* owner);

private:
    engine::Sprite* _hand = nullptr;
};

#pragma once
#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class DropMarker;
class HintHand;

// Makes the timed sound action the ratchet ticks are built from (a sound
// played for a fixed time); the level passes the game's own.
using SoundActionFactory = std::function<engine::FiniteTimeAction*(const std::string& file, float seconds)>;

// A tapped handle or valve: its ratchet ticks three times, it turns, and the
// step's effect starts. The handle's opacity is its state (Opacity::kMark:
// armed, or used once turned), so a second tap does nothing until the level
// arms it again.
class HandleTurn {
public:
    struct Values {
        // A full turn as a rule; the bagging line's handles turn 40 degrees.
        float turnSeconds = 1;
        float degrees = 360;
        std::string tick = "step5_rotate.mp3";
        float tickSeconds = 0.16f;
        int ticks = 3;
    };

    void build(engine::Sprite* handle, const Values& values, SoundActionFactory soundAction);
    engine::Sprite* sprite() const { return _handle; }

    void arm();
    bool isArmed() const;
    bool hits(engine::Vec2 point) const;
    // A tap at `point`: when it lands on the armed handle, turns it and runs
    // `effect` (which starts at once, as the level times it); true if so.
    bool tap(engine::Vec2 point, const std::function<void()>& effect, HintHand* hand = nullptr,
             DropMarker* marker = nullptr);
    // The turn alone, for a level that does more before it.
    void turn(const std::function<void()>& effect, HintHand* hand = nullptr, DropMarker* marker = nullptr);

private:
    engine::Sprite* _handle = nullptr;
    Values _values;
    SoundActionFactory _soundAction;
};

#pragma once
#include "engine/base/Math.h"

namespace engine {
class ActionInterval;
class FiniteTimeAction;
}  // namespace engine

// The endless throbs the levels use to draw the eye.
class ScalePulse {
public:
    // Two beats: to the first scale in `half` seconds, to the second in as
    // long again. The thumbnails, the tap hint and the next arrow differ
    // only in the two scales.
    static engine::ActionInterval* create(engine::Vec2 first, engine::Vec2 second, float half = 0.2f);
    // The same two beats, each eased back-out so that it overshoots a
    // little: the bounce of a toy or a piece of garbage waiting to be taken.
    static engine::ActionInterval* overshooting(engine::Vec2 first, engine::Vec2 second, float half = 0.2f);
    // The squash of a waiting item or a tap hint: to (low, high), to (high,
    // low) and back to (high, high), `beat` seconds each (absolute scales,
    // not fitted; 0.9 and 1 as a rule), then `pause` where there is one.
    // `first`, where given, starts every pass (a Show, for a hint that a
    // touch may hide).
    static engine::ActionInterval* squash(float beat, float pause = 0, engine::FiniteTimeAction* first = nullptr,
                                          float low = 0.9f, float high = 1.0f);
};

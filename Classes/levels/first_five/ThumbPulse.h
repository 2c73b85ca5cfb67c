#pragma once
#include "engine/base/Math.h"

namespace engine {
class ActionInterval;
}

// The pulse of the tool thumbnail whose turn it is: up to 1.2 x FitMean and
// back to its rest scale. The rest is FitMean in the road and the air level
// but the fitted (FitX, FitY) in the classroom, so it is the caller's. The
// road arms its first tool with the halves swapped (shrinkFirst).
class ThumbPulse {
public:
    static engine::ActionInterval* create(engine::Vec2 rest, bool shrinkFirst = false);
    // The rest scales the levels use.
    static engine::Vec2 uniformRest();
    static engine::Vec2 fittedRest();
};

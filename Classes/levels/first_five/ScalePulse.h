#pragma once
#include "engine/base/Math.h"

namespace engine {
class ActionInterval;
}

// The endless two-beat throb the levels use to draw the eye: to the first
// scale in `half` seconds, to the second in as long again. The thumbnails,
// the tap hint and the next arrow differ only in the two scales.
class ScalePulse {
public:
    static engine::ActionInterval* create(engine::Vec2 first, engine::Vec2 second, float half = 0.2f);
};

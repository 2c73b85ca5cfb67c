/*
 * Turns an entry's track time into a time within its animation: at duration 2, track time 5 gives
 * 1 when looping and 2 otherwise.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::getAnimationTime() const {
    const float d = _animation->duration;
    // A zero duration must skip fmod, which would return NaN.
    if (_loop && d > 0) return std::fmod(_trackTime, d);
    return std::min(_trackTime, d);
}

}  // namespace engine

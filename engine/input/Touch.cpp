/*
 * Keeps a touch's present, previous and starting positions.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& location, const Vec2& pixel)
    : _id(id), _location(location), _previous(location), _start(location), _pixel(pixel) {}

void Touch::moveTo(const Vec2& location, const Vec2& pixel) {
    // Saved before the overwrite; otherwise getDelta() would be zero.
    _previous = _location;
    _location = location;
    _pixel = pixel;
}

}  // namespace engine

#pragma once
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

// One finger on the screen from its first contact to its end. Locations are
// in design points (y up); the view's pixel is kept for callers that convert
// on their own.
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location, const Vec2& pixel);

    int getID() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    // Where the touch was before its last move; the start until it moves.
    const Vec2& getPreviousLocation() const { return _previous; }
    const Vec2& getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    // Window pixels, origin top left, y down.
    const Vec2& getLocationInView() const { return _pixel; }

    void moveTo(const Vec2& location, const Vec2& pixel);

private:
    int _id;
    Vec2 _location, _previous, _start;
    Vec2 _pixel;
};

}  // namespace engine

#pragma once

namespace engine {

// How a key eases into the next one: straight, held until the next key, or
// along a cubic Bezier from (0, 0) to (1, 1) with the control points
// (cx1, cy1) and (cx2, cy2), x being the share of time, y of the change.
class Curve {
public:
    static Curve linear() { return {}; }
    static Curve stepped();
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    // The share of the change reached at the given share of time (0..1).
    float apply(float percent) const;

private:
    enum class Kind { Linear, Stepped, Bezier };
    Kind _kind = Kind::Linear;
    float _cx1 = 0, _cy1 = 0, _cx2 = 1, _cy2 = 1;
};

}  // namespace engine

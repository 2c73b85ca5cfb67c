#include "engine/skeleton/Curve.h"

#include "engine/base/Math.h"

namespace engine {

namespace {
float cubic(float p1, float p2, float t) {
    const float s = 1 - t;
    return 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t;
}
}  // namespace

Curve Curve::stepped() {
    Curve c;
    c._kind = Kind::Stepped;
    return c;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve c;
    c._kind = Kind::Bezier;
    // Control points outside 0..1 in time would make the curve fold back on
    // itself and give two values for one moment.
    c._cx1 = clampf(cx1, 0, 1);
    c._cy1 = cy1;
    c._cx2 = clampf(cx2, 0, 1);
    c._cy2 = cy2;
    return c;
}

float Curve::apply(float percent) const {
    percent = clampf(percent, 0, 1);
    switch (_kind) {
        case Kind::Linear: return percent;
        case Kind::Stepped: return percent < 1 ? 0.0f : 1.0f;
        case Kind::Bezier: break;
    }
    // x(t) is monotonic for control points inside 0..1, so halving finds the
    // curve parameter for this moment well within a float's precision.
    float lo = 0, hi = 1;
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (cubic(_cx1, _cx2, mid) < percent)
            lo = mid;
        else
            hi = mid;
    }
    return cubic(_cy1, _cy2, (lo + hi) * 0.5f);
}

}  // namespace engine

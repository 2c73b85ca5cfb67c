/*
 * Holds the named colour and blend constants and the longer geometry routines. Rectangles are
 * treated as min and max edges, with empty ones handled first; transforms work on the six
 * coefficients directly.
 */
#include "engine/base/Math.h"

#include <algorithm>

namespace engine {

// Constexpr constructors with constant arguments let these be set before any dynamic initialiser
// runs, so other static objects can read them.
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
const BlendFunc BlendFunc::DISABLE{BlendFactor::One, BlendFactor::Zero};

Vec2 Vec2::rotateByAngle(Vec2 pivot, float radians) const {
    Vec2 r = *this - pivot;
    // A quarter turn of (1, 0) about the origin gives (0, 1).
    float cs = std::cos(radians), sn = std::sin(radians);
    return pivot + Vec2{r.x * cs - r.y * sn, r.x * sn + r.y * cs};
}

bool Rect::containsPoint(Vec2 p) const {
    if (isEmpty()) return false;
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& r) const {
    if (isEmpty() || r.isEmpty()) return false;
    // Strict comparisons make rectangles that only share an edge intersect.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& r) const {
    // An empty rectangle adds nothing, so its origin does not stretch the result.
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // extreme one.
    Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                 apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A singular matrix has no inverse; the all-zero result sends every point to the origin.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    // The translation is undone through the inverted linear part: a = 2, d = 1, tx = 10 gives a =
    // 0.5, tx = -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Color4B Color4F::toColor4B() const {
    // Clamps before scaling so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(clampf(v, 0, 1) * 255.f)); };
    return {q(r), q(g), q(b), q(a)};
}

}  // namespace engine

/*
 * Small value types for 2D geometry, colour and blending, passed and compared by value. Points and
 * sizes make up rectangles, and an affine transform maps points, vectors and whole rectangles.
 * Colours convert between bytes and floats. Equality is exact throughout, with no tolerance, so
 * computed floats that differ by rounding compare unequal.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) { return d * kPi / 180.0f; }
inline float radToDeg(float r) { return r * 180.0f / kPi; }

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Does not check for zero; getNormalized tests the length before it divides.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing distances against a squared limit.
    float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // The sign tells the turn from this vector to o: (1, 0) with (0, 1) gives 1, a
    // counter-clockwise turn with y up, and swapping them gives -1. Parallel vectors give 0.
    float cross(Vec2 o) const { return x * o.y - y * o.x; }
    // Angle of the vector in radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    // A zero vector has no direction and comes back as zero rather than as NaN.
    Vec2 getNormalized() const {
        float l = length();
        return l > 0 ? *this / l : Vec2{};
    }
    Vec2 rotateByAngle(Vec2 pivot, float radians) const;
    bool isZero() const { return x == 0 && y == 0; }
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
    // t is not clamped: from 0 to 10, t = 0.5 gives 5 and t = 1.5 runs past the end to 15.
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    // Only an exact zero counts as empty; a negative width or height does not.
    bool isEmpty() const { return width == 0 || height == 0; }
};

// Axis-aligned rectangle. Containment counts the edges; an empty rectangle
// (zero width or height) contains and meets nothing, so a node scaled to zero
// can never be hit.
struct Rect {
    // The corner with the smallest x and y as long as the size is not negative; the min and max
    // getters rely on that and do not reorder the edges.
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    // An origin of 10 and a width of 20 give 30, and containsPoint counts that edge as inside.
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    Vec2 center() const { return {getMidX(), getMidY()}; }
    bool isEmpty() const { return size.width == 0 || size.height == 0; }

    bool containsPoint(Vec2 p) const;
    bool intersectsRect(const Rect& r) const;
    Rect unionWithRect(const Rect& r) const;
    bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    bool operator==(const Rect& r) const { return equals(r); }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, which is what identity() returns. (a, b) is where the x axis
    // lands and (c, d) where the y axis lands.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, for directions and offsets, which moving the origin must not change.
    Vec2 applyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The axis-aligned bounds of the rectangle's four corners.
    Rect apply(const Rect& r) const;
    // Returns this ∘ other: apply `other` first, then this.
    AffineTransform operator*(const AffineTransform& other) const;
    // Undoes this transform when a * d - b * c is not zero; otherwise all six coefficients are
    // zero, so a caller that needs a real inverse must check for that case.
    AffineTransform inverse() const;
    // Compares exactly, so a rotation there and back may fail this test through rounding.
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
    static const Color4B WHITE, BLACK, TRANSPARENT_BLACK;
};

struct Color4F {
    // Components are not held to 0..1 here, so sums and differences may leave that range;
    // toColor4B clamps them.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0 to 0 and 255 to exactly 1. Being explicit, it keeps byte colours from turning into
    // floats unnoticed.
    explicit Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    Color4B toColor4B() const;
};

// Blend factors, with the numeric values of the GL constants so that files
// written for GL-based particle editors (which store these numbers) load as is.
enum class BlendFactor : uint32_t {
    Zero = 0,
    One = 1,
    SrcColor = 0x0300,
    OneMinusSrcColor = 0x0301,
    SrcAlpha = 0x0302,
    OneMinusSrcAlpha = 0x0303,
    DstAlpha = 0x0304,
    OneMinusDstAlpha = 0x0305,
    DstColor = 0x0306,
    OneMinusDstColor = 0x0307,
};

struct BlendFunc {
    // The defaults equal ALPHA_PREMULTIPLIED, which expects colour already multiplied by alpha.
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // Whether a fully transparent black source leaves what lies under it as
    // it was (any source factor times nothing is nothing).
    constexpr bool ignoresClearSource() const {
        // With source colour and alpha at 0, both OneMinus source factors become 1, so the
        // destination is kept whole. SrcAlpha would become 0 and erase it, and DstAlpha would keep
        // it only where the destination is opaque.
        return dst == BlendFactor::One || dst == BlendFactor::OneMinusSrcAlpha || dst == BlendFactor::OneMinusSrcColor;
    }
    static const BlendFunc ALPHA_PREMULTIPLIED;      // One, OneMinusSrcAlpha
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SrcAlpha, OneMinusSrcAlpha
    static const BlendFunc ADDITIVE;                 // SrcAlpha, One
    static const BlendFunc DISABLE;                  // One, Zero
};

// Which colour channels a draw may write.
struct ColorMask {
    bool r = true, g = true, b = true, a = true;
    constexpr bool operator==(const ColorMask& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const ColorMask& o) const { return !(*this == o); }
    bool all() const { return r && g && b && a; }
};

// The low bound is tested first, so it wins if lo exceeds hi. A NaN fails both comparisons and is
// returned unchanged.
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace engine

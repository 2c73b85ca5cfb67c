/*
 * Cuts a polygon out of the unit square by percentage and draws the sprite's picture through it.
 * At each call draw rebuilds _shape with buildBar or buildRadial as a triangle fan in fractions of
 * the picture, scales the points to the content size and takes texture coordinates from the same
 * fractions. The sprite only supplies texture, rect, flips, tint and blend; it is not added as a
 * child. Fewer than three points draw nothing, which is how an empty sweep disappears.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
Vec2 clamp01(Vec2 v) { return {clampf(v.x, 0, 1), clampf(v.y, 0, 1)}; }

// The sweep's angle of a direction, from twelve o'clock, in [0, 2π).
float sweepAngle(Vec2 d, bool reverse) {
    // atan2 takes x first here, so zero points up and angles grow clockwise: (1, 0) gives π/2.
    // Negating x for reverse mirrors that, and the same direction gives 3π/2.
    float a = std::atan2(reverse ? -d.x : d.x, d.y);
    return a < 0 ? a + 2 * kPi : a;
}

// Where a ray from inside the unit square leaves it.
Vec2 exitPoint(Vec2 from, Vec2 dir) {
    // The nearest edge along the ray wins. A zero component is left out, which avoids dividing by
    // zero: from (0.5, 0.5) towards (1, 0) only the right edge counts, t is 0.5 and the exit is
    // (1, 0.5).
    float t = std::numeric_limits<float>::max();
    if (dir.x > 0) t = std::min(t, (1 - from.x) / dir.x);
    if (dir.x < 0) t = std::min(t, -from.x / dir.x);
    if (dir.y > 0) t = std::min(t, (1 - from.y) / dir.y);
    if (dir.y < 0) t = std::min(t, -from.y / dir.y);
    return clamp01(from + dir * t);
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleasedWith<ProgressTimer>([&](ProgressTimer& p) { return p.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    if (!sprite) {
        logWarning("ProgressTimer: no sprite to show");
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN is caught first, since it compares false with both limits.
    _percentage = std::isnan(percentage) ? 0 : clampf(percentage, 0, 100);
}
void ProgressTimer::setMidpoint(const Vec2& m) { _midpoint = clamp01(m); }
void ProgressTimer::setBarChangeRate(const Vec2& r) { _barChangeRate = clamp01(r); }

void ProgressTimer::buildBar() {
    const float f = _percentage / 100.0f;
    // Along an axis of rate 1 the shown extent is f, at rate 0 it is whole.
    const Vec2 extent{1 - _barChangeRate.x + _barChangeRate.x * f, 1 - _barChangeRate.y + _barChangeRate.y * f};
    // The midpoint splits the hidden part between both sides, so the box stays within 0..1. At 40
    // percent with midpoint (0.5, 0.5) and rate (1, 0), extent is (0.4, 1) and the box runs from
    // (0.3, 0) to (0.7, 1).
    const Vec2 lo{_midpoint.x * (1 - extent.x), _midpoint.y * (1 - extent.y)};
    const Vec2 hi{lo.x + extent.x, lo.y + extent.y};
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    _shape = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
}

void ProgressTimer::buildRadial() {
    const float sweep = _percentage / 100.0f * 2 * kPi;
    if (sweep <= 0) return;
    const Vec2 m = _midpoint;
    auto direction = [this](float angle) {
        return Vec2{_reverse ? -std::sin(angle) : std::sin(angle), std::cos(angle)};
    };
    _shape.push_back(m);
    _shape.push_back(exitPoint(m, direction(0)));
    struct Corner {
        float angle;
        Vec2 at;
    };
    // The outline must turn at each square corner the sweep has passed, in sweep order, or the fan
    // would cut across the picture. At 25 percent from the centre only (1, 1) at π/4 qualifies,
    // giving centre, (0.5, 1), (1, 1), (1, 0.5).
    std::vector<Corner> corners;
    for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        const Vec2 d = c - m;
        if (d.isZero()) continue;
        const float a = sweepAngle(d, _reverse);
        if (a > 0 && a < sweep) corners.push_back({a, c});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    for (const Corner& c : corners) _shape.push_back(c.at);
    _shape.push_back(exitPoint(m, direction(sweep)));
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& m) {
    if (!renderer || !_sprite) return;
    Texture2D* texture = _sprite->getTexture();
    const Rect& rect = _sprite->getTextureRect();
    if (!texture || rect.isEmpty() || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    _shape.clear();
    if (_type == Type::Bar)
        buildBar();
    else
        buildRadial();
    if (_shape.size() < 3) return;

    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    float u0 = rect.getMinX() / tw, u1 = rect.getMaxX() / tw;
    float vTop = rect.getMinY() / th, vBottom = rect.getMaxY() / th;
    if (_sprite->isFlippedX()) std::swap(u0, u1);
    if (_sprite->isFlippedY()) std::swap(vTop, vBottom);

    // The sprite's own tint and opacity count along with the timer's.
    const Color3B& sc = _sprite->getColor();
    const unsigned a = _displayedOpacity * _sprite->getOpacity() / 255u;
    // Colour is multiplied by the combined opacity, as premultiplied vertices need: white on white
    // at opacity 128 gives 128.
    auto channel = [a](unsigned mine, unsigned sprite) {
        return static_cast<uint8_t>(mine * sprite / 255u * a / 255u);
    };
    const Color4B colour{channel(_displayedColor.r, sc.r), channel(_displayedColor.g, sc.g),
                         channel(_displayedColor.b, sc.b), static_cast<uint8_t>(a)};

    const Size size = _contentSize;
    std::vector<Vertex> vertices;
    vertices.reserve(_shape.size());
    for (Vec2 f : _shape) {
        const Vec2 local{f.x * size.width, f.y * size.height};
        vertices.push_back({m.apply(local), colour, {u0 + (u1 - u0) * f.x, vBottom + (vTop - vBottom) * f.y}});
    }
    std::vector<uint16_t> indices;
    for (size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<uint16_t>(i));
        indices.push_back(static_cast<uint16_t>(i + 1));
    }
    DrawState state;
    state.texture = texture;
    state.blend = _sprite->getBlendFunc();
    renderer->drawTriangles(state, vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace engine

#pragma once
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionTargets.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Shows part of a sprite's picture by a percentage from 0 to 100, driven by
// the progress actions. A bar shows a rectangle that grows from the
// midpoint along the axes whose change rate is 1 (an axis of rate 0 is
// always shown whole); a radial timer sweeps clockwise from twelve o'clock
// around the midpoint. Midpoint and rates are fractions of the picture.
class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type { Radial, Bar };

    // Null (logged) without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return _percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    // Radial only: sweep counter-clockwise.
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    // The picture; the content size follows it.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    // The shown part never leaves the picture's box.
    bool getDrawnRect(Rect& local) const override {
        local = {0, 0, _contentSize.width, _contentSize.height};
        return true;
    }

private:
    // Fills _shape with the shown part as a fan around its first point, in
    // fractions of the picture (y up).
    void buildBar();
    void buildRadial();

    RefPtr<Sprite> _sprite;
    Type _type = Type::Radial;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverse = false;
    std::vector<Vec2> _shape;
};

}  // namespace engine

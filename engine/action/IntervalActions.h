#pragma once
#include <cstdint>

#include "engine/action/Action.h"
#include "engine/base/Math.h"

namespace engine {

// Keeps a value on its course while others change it too: whatever they add
// between two of our updates stays on top. This is what lets two moves, or a
// jump and a move, or a jump and the game's own setPosition, add up.
template <class T>
class Stacked {
public:
    void reset(const T& current) {
        _offset = T{};
        _last = current;
    }
    T at(const T& current, const T& course) {
        _offset = _offset + (current - _last);
        _last = course + _offset;
        return _last;
    }
    // Records what was really set where it differs from at() (rounded).
    void settle(const T& actual) { _last = actual; }

private:
    T _offset{};
    T _last{};
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// --- position ---------------------------------------------------------------

// Moves by a delta, on top of any other change of position.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 _delta, _start, _end;
    Stacked<Vec2> _stack;
};

// Moves to a point. It composes like MoveBy: a jump run beside it still hops.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    Vec2 _goal;
};

// Hops `jumps` times by a delta; a negative height hops downwards.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 _delta, _start, _end;
    float _height = 0;
    int _jumps = 1;
    Stacked<Vec2> _stack;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

private:
    Vec2 _goal;
};

// --- scale, rotation, skew ----------------------------------------------------

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

private:
    Vec2 _start, _end;
};

// Multiplies the scale the node has when it starts, on top of other changes.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    Vec2 _factor, _start, _end;
    Stacked<Vec2> _stack;
};

// Turns to an angle the short way round (at most half a turn).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

private:
    float _goal = 0, _start = 0, _end = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float _delta = 0, _start = 0;
    Stacked<float> _stack;
};

class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo* clone() const override;
    SkewTo* reverse() const override;

private:
    Vec2 _start, _end;
};

class SkewBy : public ActionInterval {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewBy* clone() const override;
    SkewBy* reverse() const override;

private:
    Vec2 _delta, _start;
    Stacked<Vec2> _stack;
};

// --- opacity and colour -----------------------------------------------------

// Lands exactly on the target opacity.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    uint8_t _goal = 255, _start = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

private:
    Color3B _goal, _start;
};

// Adds a signed change to each channel, on top of other changes.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    int16_t _dr = 0, _dg = 0, _db = 0;
    Color3B _start;
    Stacked<float> _r, _g, _b;
};

// --- progress timer ---------------------------------------------------------

// Fills a ProgressTarget from its current percentage.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;

private:
    float _goal = 0, _start = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    float _from = 0, _to = 0;
};

}  // namespace engine

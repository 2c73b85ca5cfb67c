/*
 * Actions that change a node's properties over time. A factory stores the goal or the change,
 * startWithTarget reads the node's current value as the start, and update(t) computes the value
 * for progress t from that start instead of adding small steps, so rounding does not pile up.
 * Actions that hold a Stacked value also pass it the node's present value, which tells changes
 * made by others apart from their own. Since starting reads the node, an action must be started
 * before it is updated and can be started again from wherever the node then is. Copies and
 * reverses are built from the stored settings, not from a run in progress.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/scene/ActionTargets.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Allocates, gives the duration, lets the caller fill in the rest, and hands
// the action to the autorelease pool.
template <class T, class Setup>
T* make(float duration, Setup&& setup) {
    // A failed allocation comes back as null from the factory instead of throwing.
    T* action = new (std::nothrow) T();
    if (!action) return nullptr;
    action->initWithDuration(duration);
    setup(*action);
    action->autorelease();
    return action;
}

// Exactly `b` at the end, whatever the rounding on the way.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// The clamp must come first, since converting a float outside the byte range would be undefined.
// Halves round up: 127.5 becomes 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// For actions whose way back depends on a start value known only at run time. The composites leave
// out a null part, so a reversed sequence simply lacks this step.
template <class T>
T* noReverse(const char* what) {
    logActionProblemOnce(what);
    return nullptr;
}

}  // namespace

// --- delay ------------------------------------------------------------------

DelayTime* DelayTime::create(float seconds) {
    return make<DelayTime>(seconds, [](DelayTime&) {});
}
DelayTime* DelayTime::clone() const { return create(_duration); }
// Waiting is the same in both directions, so a reversed sequence keeps its timing.
DelayTime* DelayTime::reverse() const { return create(_duration); }

// --- position ---------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return make<MoveBy>(duration, [&](MoveBy& a) { a._delta = delta; });
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _end = _start + _delta;
    // Drops what the stack remembers of an earlier run, so that the distance the node moved since
    // then is not taken for someone else's change.
    _stack.reset(_start);
}

void MoveBy::update(float t) {
    if (!_target) return;
    // The stack needs the position as it is now, so it must be read before the new one is set.
    _target->setPosition(_stack.at(_target->getPosition(), lerp(_start, _end, t)));
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return make<MoveTo>(duration, [&](MoveTo& a) { a._goal = position; });
}

// The base call must come first: it reads _start and fills _end from an old _delta, which is then
// replaced. Taking _end straight from _goal avoids the rounding of _start + (_goal - _start). The
// inherited update does the rest.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _end = _goal;
    _delta = _goal - _start;
}

// Uses _goal, not _delta, because _delta depends on where the last run started.
MoveTo* MoveTo::clone() const { return create(_duration, _goal); }
MoveTo* MoveTo::reverse() const { return noReverse<MoveTo>("MoveTo has no reverse"); }

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return make<JumpBy>(duration, [&](JumpBy& a) {
        a._delta = delta;
        a._height = height;
        // A negative count becomes 0, which leaves a plain straight move.
        a._jumps = std::max(jumps, 0);
    });
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _end = _start + _delta;
    _stack.reset(_start);
}

void JumpBy::update(float t) {
    if (!_target) return;
    // Each hop is a parabola through 0 at both ends and `height` midway.
    const float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // With two jumps, t = 0.25 gives hop = 0.5 and a lift of the full _height. At t = 1 the
    // product is a whole number, hop is 0, and the node lands on _end with no lift left.
    const float lift = _height * 4.0f * hop * (1.0f - hop);
    const Vec2 course = lerp(_start, _end, t) + Vec2{0, lift};
    _target->setPosition(_stack.at(_target->getPosition(), course));
}

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }
// Only the path is turned round; the height keeps its sign, so the hops still rise on the way
// back.
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return make<JumpTo>(duration, [&](JumpTo& a) {
        a._goal = position;
        a._height = height;
        a._jumps = std::max(jumps, 0);
    });
}

// As in MoveTo, the goal replaces the end that the base class worked out, so this must follow the
// base call.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _end = _goal;
    _delta = _goal - _start;
}

JumpTo* JumpTo::clone() const { return create(_duration, _goal, _height, _jumps); }
JumpTo* JumpTo::reverse() const { return noReverse<JumpTo>("JumpTo has no reverse"); }

// --- scale ------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, [&](ScaleTo& a) { a._end = {scaleX, scaleY}; });
}

// _end was fixed by the factory, so only the start is read here. Without a stack, update
// overwrites scale changes made by others during the run.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = {target->getScaleX(), target->getScaleY()};
}

void ScaleTo::update(float t) {
    if (!_target) return;
    const Vec2 s = lerp(_start, _end, t);
    _target->setScale(s.x, s.y);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _end.x, _end.y); }
ScaleTo* ScaleTo::reverse() const { return noReverse<ScaleTo>("ScaleTo has no reverse"); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return make<ScaleBy>(duration, [&](ScaleBy& a) { a._factor = {factorX, factorY}; });
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = {target->getScaleX(), target->getScaleY()};
    // The factor applies to the scale found at the start: from 2 with a factor of 1.5 the end is
    // 3, and halfway the scale is 2.5, since the way there is linear.
    _end = {_start.x * _factor.x, _start.y * _factor.y};
    _stack.reset(_start);
}

void ScaleBy::update(float t) {
    if (!_target) return;
    const Vec2 s = _stack.at({_target->getScaleX(), _target->getScaleY()}, lerp(_start, _end, t));
    _target->setScale(s.x, s.y);
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _factor.x, _factor.y); }
ScaleBy* ScaleBy::reverse() const {
    // The reverse divides by each factor, and a scale of zero cannot be multiplied back. Otherwise
    // a factor of 4 turns into 0.25.
    if (_factor.x == 0 || _factor.y == 0) return noReverse<ScaleBy>("ScaleBy by zero has no reverse");
    return create(_duration, 1.0f / _factor.x, 1.0f / _factor.y);
}

// --- rotation -----------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return make<RotateTo>(duration, [&](RotateTo& a) { a._goal = degrees; });
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // Takes the shorter way round. From 350 to 10 the direct way is -340, the remainder is 20, and
    // the node ends at 370, the same direction as 10. From 10 to 100 the remainder equals the
    // direct 90, so _end is 100 itself.
    const float direct = _goal - _start;
    const float turn = std::remainder(direct, 360.0f);  // within half a turn
    // Where no wrap was needed, land on the very angle asked for.
    _end = turn == direct ? _goal : _start + turn;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(lerp(_start, _end, t));
}

RotateTo* RotateTo::clone() const { return create(_duration, _goal); }
RotateTo* RotateTo::reverse() const { return noReverse<RotateTo>("RotateTo has no reverse"); }

RotateBy* RotateBy::create(float duration, float degrees) {
    return make<RotateBy>(duration, [&](RotateBy& a) { a._delta = degrees; });
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    _stack.reset(_start);
}

void RotateBy::update(float t) {
    if (!_target) return;
    // Unlike RotateTo, nothing is wrapped: a change of 720 degrees makes two full turns.
    _target->setRotation(_stack.at(_target->getRotation(), lerp(_start, _start + _delta, t)));
}

RotateBy* RotateBy::clone() const { return create(_duration, _delta); }
RotateBy* RotateBy::reverse() const { return create(_duration, -_delta); }

// --- skew ---------------------------------------------------------------------

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return make<SkewTo>(duration, [&](SkewTo& a) { a._end = {skewX, skewY}; });
}

// Only the start is read; the factory already stored the absolute goal in _end.
void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = {target->getSkewX(), target->getSkewY()};
}

void SkewTo::update(float t) {
    if (!_target) return;
    const Vec2 s = lerp(_start, _end, t);
    _target->setSkewX(s.x);
    _target->setSkewY(s.y);
}

SkewTo* SkewTo::clone() const { return create(_duration, _end.x, _end.y); }
SkewTo* SkewTo::reverse() const { return noReverse<SkewTo>("SkewTo has no reverse"); }

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    return make<SkewBy>(duration, [&](SkewBy& a) { a._delta = {deltaX, deltaY}; });
}

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = {target->getSkewX(), target->getSkewY()};
    _stack.reset(_start);
}

void SkewBy::update(float t) {
    if (!_target) return;
    // Both axes go through one stack as a pair, so both are read before either is set.
    const Vec2 s = _stack.at({_target->getSkewX(), _target->getSkewY()}, lerp(_start, _start + _delta, t));
    _target->setSkewX(s.x);
    _target->setSkewY(s.y);
}

SkewBy* SkewBy::clone() const { return create(_duration, _delta.x, _delta.y); }
SkewBy* SkewBy::reverse() const { return create(_duration, -_delta.x, -_delta.y); }

// --- opacity ------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return make<FadeTo>(duration, [&](FadeTo& a) { a._goal = opacity; });
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    // The last step sets the stored byte itself, with no trip through float. On the way, a fade
    // from 0 to 255 gives 128 at t = 0.5.
    _target->setOpacity(t == 1.0f ? _goal : toByte(lerp(_start, _goal, t)));
}

FadeTo* FadeTo::clone() const { return create(_duration, _goal); }
FadeTo* FadeTo::reverse() const { return noReverse<FadeTo>("FadeTo has no reverse"); }

FadeIn* FadeIn::create(float duration) {
    // Only the goal is fixed: the fade begins at the opacity the node has when it starts, so a
    // half-visible node does not drop to 0 first.
    return make<FadeIn>(duration, [](FadeIn& a) { a._goal = 255; });
}
FadeIn* FadeIn::clone() const { return create(_duration); }
// Fades all the way to 0, even if the forward fade began at a higher opacity.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
    return make<FadeOut>(duration, [](FadeOut& a) { a._goal = 0; });
}
FadeOut* FadeOut::clone() const { return create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// --- colour -------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
    return make<TintTo>(duration, [&](TintTo& a) { a._goal = color; });
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B{r, g, b}); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    // Ends on the exact colour asked for, skipping interpolation and rounding.
    if (t == 1.0f) {
        _target->setColor(_goal);
        return;
    }
    _target->setColor(
        {toByte(lerp(_start.r, _goal.r, t)), toByte(lerp(_start.g, _goal.g, t)), toByte(lerp(_start.b, _goal.b, t))});
}

TintTo* TintTo::clone() const { return create(_duration, _goal); }
TintTo* TintTo::reverse() const { return noReverse<TintTo>("TintTo has no reverse"); }

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return make<TintBy>(duration, [&](TintBy& a) {
        a._dr = dr;
        a._dg = dg;
        a._db = db;
    });
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
    // Each channel has its own stack, because each is rounded and clamped separately.
    _r.reset(_start.r);
    _g.reset(_start.g);
    _b.reset(_start.b);
}

void TintBy::update(float t) {
    if (!_target) return;
    // Read once before setColor, so the three channels are compared with the same colour.
    const Color3B now = _target->getColor();
    // The stacks follow what was really set, after rounding and clamping, so
    // only changes made by others count as theirs.
    auto channel = [t](Stacked<float>& stack, uint8_t current, uint8_t start, int16_t delta) {
        // With a start of 250 and a change of 20, the course at t = 0.5 is 260, but 255 is what
        // gets set. Settling on 255 keeps the missing 5 from looking like someone else's change at
        // the next update.
        const uint8_t v = toByte(stack.at(current, start + delta * t));
        stack.settle(v);
        return v;
    };
    _target->setColor(
        {channel(_r, now.r, _start.r, _dr), channel(_g, now.g, _start.g, _dg), channel(_b, now.b, _start.b, _db)});
}

TintBy* TintBy::clone() const { return create(_duration, _dr, _dg, _db); }
// Negates the changes but cannot recover what clamping cut off: 250 raised by 20 stops at 255, and
// the reverse started there ends at 235.
TintBy* TintBy::reverse() const {
    return create(_duration, static_cast<int16_t>(-_dr), static_cast<int16_t>(-_dg), static_cast<int16_t>(-_db));
}

// --- progress -------------------------------------------------------------------

namespace {
// Returns null for a missing node or one that is not a ProgressTarget, and reports only the
// latter.
ProgressTarget* progressTarget(Node* node) {
    auto* p = dynamic_cast<ProgressTarget*>(node);
    if (!p && node) logActionProblemOnce("progress action run on a node that shows no progress; ignored");
    return p;
}
}  // namespace

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return make<ProgressTo>(duration, [&](ProgressTo& a) { a._goal = percentage; });
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // On a node that shows no progress, _start is left alone and the problem is reported here,
    // once per start.
    if (ProgressTarget* p = progressTarget(target)) _start = p->getPercentage();
}

void ProgressTo::update(float t) {
    // Uses the bare cast, since startWithTarget has already reported an unsuitable node; here such
    // a node is just skipped.
    if (ProgressTarget* p = dynamic_cast<ProgressTarget*>(_target)) p->setPercentage(lerp(_start, _goal, t));
}

ProgressTo* ProgressTo::clone() const { return create(_duration, _goal); }
ProgressTo* ProgressTo::reverse() const { return noReverse<ProgressTo>("ProgressTo has no reverse"); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return make<ProgressFromTo>(duration, [&](ProgressFromTo& a) {
        a._from = fromPercentage;
        a._to = toPercentage;
    });
}

void ProgressFromTo::update(float t) {
    // Both ends are given, so nothing is read from the node at the start and the check with its
    // report happens here. The node jumps to _from when updated with t = 0, whatever it showed
    // before.
    if (ProgressTarget* p = progressTarget(_target)) p->setPercentage(lerp(_from, _to, t));
}

ProgressFromTo* ProgressFromTo::clone() const { return create(_duration, _from, _to); }
// Both ends are known in advance, so unlike ProgressTo this one can be reversed by swapping them.
ProgressFromTo* ProgressFromTo::reverse() const { return create(_duration, _to, _from); }

}  // namespace engine

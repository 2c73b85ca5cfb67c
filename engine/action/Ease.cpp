/*
 * Bends the progress of an inner interval action along a curve. The functions in easing map
 * progress to eased progress, and ActionEase::update feeds the result of the virtual ease() to the
 * inner action, except at or beyond the ends, where progress goes through unchanged. Two macros
 * then stamp out the concrete eases, each tying one curve to a factory, a copy and a mirrored
 * reverse. The ease and its inner action share a target and a duration, so starting and stopping
 * reach both. An endless inner action has no progress to bend and is driven by plain time instead.
 */
#include "engine/action/Ease.h"

#include <cmath>
#include <new>

#include "engine/base/Math.h"

namespace engine {

namespace easing {

namespace {
constexpr float kOvershoot = 1.70158f;  // a 10 % swing past the end for back
// In-out draws each half at half height, so a larger constant is needed to keep the dip near 10 %
// of the full range.
constexpr float kInOutOvershoot = kOvershoot * 1.525f;
}  // namespace

// Negative until t passes about 0.63, with the lowest point of about -0.1 near t = 0.42. At t = 1
// the bracket is 2.70158 - 1.70158, which gives 1.
float backIn(float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }

// Equals 1 - backIn(1 - t); shifting t to run from -1 to 0 lets the same cubic be used with the
// sign of the overshoot turned.
float backOut(float t) {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

// Both halves meet at 0.5: at t = 0.5 the doubled value is 1, the second branch shifts it to -1,
// and 0.5 * (-1 + 2) gives 0.5.
float backInOut(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t * ((kInOutOvershoot + 1) * t - kInOutOvershoot);
    t -= 2;
    return 0.5f * (t * t * ((kInOutOvershoot + 1) * t + kInOutOvershoot) + 2);
}

float bounceOut(float t) {
    // Four parabolas, each bounce a quarter as high as the one before.
    constexpr float k = 7.5625f;
    // The curve touches 1 at each border, so the pieces join without a jump: here k * (1 / 2.75)^2
    // is 1, and in the next piece the border lies 0.5 / 2.75 from its centre, giving 0.25 + 0.75.
    // A changed border, centre or offset needs the others changed to match.
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

// The bounce played backwards and upside down, so the small hops come first.
float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(t * 2);
    return 0.5f * bounceOut(t * 2 - 1) + 0.5f;
}

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
float exponentialIn(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }

// Pinned at the other end, where the formula would stop at about 0.999.
float exponentialOut(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }

float exponentialInOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    if (t < 0.5f) return 0.5f * std::exp2(10 * (2 * t - 1));
    return 0.5f * (2 - std::exp2(-10 * (2 * t - 1)));
}

float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }

float sineOut(float t) { return std::sin(t * kPi / 2); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

// The shift of a quarter period puts the sine at -1 when t reaches 1, so the wave arrives at 1
// without a jump. The period is a divisor and must not be zero; the elastic factories replace a
// period of zero or less with kDefaultPeriod.
float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period / 4;
    t -= 1;
    return -std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / period);
}

// Swings past the goal first and then settles: with a period of 0.3, t = 0.15 puts the sine at 1
// and gives 2^-1.5 + 1, about 1.35.
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const float s = period / 4;
    // Progress now runs from -1 to 1, so a wave takes half as much of the original progress as in
    // the one-sided curves. Both branches give 0.5 at the middle, where wave is -1.
    t = t * 2 - 1;
    const float wave = std::sin((t - s) * 2 * kPi / period);
    if (t < 0) return -0.5f * std::exp2(10 * t) * wave;
    return 0.5f * std::exp2(-10 * t) * wave + 1;
}

}  // namespace easing

// A null inner action makes this fail, and the factories then delete the new ease and return null.
// The inner duration is read once, here.
bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) return false;
    _inner = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { _inner->update(t <= 0 || t >= 1 ? t : ease(t)); }

void ActionEase::runTo(double time) {
    // An endless inner action gets the time itself, and _elapsed is set by hand because the base
    // runTo is bypassed.
    if (!_inner->isEndless()) {
        ActionInterval::runTo(time);
        return;
    }
    _elapsed = time;
    _inner->runTo(time);
}

// Each ease: its factory, its copy, its mirror (in and out swap, in-out
// stays) around the reversed inner action, and its curve.
#define ENGINE_DEFINE_EASE(Name, Mirror, curve)                                     \
    Name* Name::create(ActionInterval* inner) {                                     \
        auto* e = new (std::nothrow) Name();                                        \
        if (!e) return nullptr;                                                     \
        if (!e->initWithAction(inner)) {                                            \
            delete e;                                                               \
            return nullptr;                                                         \
        }                                                                           \
        e->autorelease();                                                           \
        return e;                                                                   \
    }                                                                               \
    Name* Name::clone() const { return create(_inner->clone()); }                   \
    ActionEase* Name::reverse() const { return Mirror::create(_inner->reverse()); } \
    float Name::ease(float t) const { return easing::curve(t); }

// In and out swap on reversal because out(t) equals 1 - in(1 - t), so the reversed inner action
// retraces the same motion. If the inner action has no reverse, create receives null and the
// reverse is null too.
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, backIn)
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, backOut)
ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut, backInOut)
ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut, bounceIn)
ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn, bounceOut)
ENGINE_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, bounceInOut)
ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, exponentialIn)
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, exponentialOut)
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, exponentialInOut)
ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, sineIn)
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, sineOut)
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, sineInOut)

#undef ENGINE_DEFINE_EASE

#define ENGINE_DEFINE_ELASTIC(Name, Mirror, curve)                                           \
    Name* Name::create(ActionInterval* inner, float period) {                                \
        auto* e = new (std::nothrow) Name();                                                 \
        if (!e) return nullptr;                                                              \
        if (!e->initWithAction(inner)) {                                                     \
            delete e;                                                                        \
            return nullptr;                                                                  \
        }                                                                                    \
        e->_period = period > 0 ? period : kDefaultPeriod;                                   \
        e->autorelease();                                                                    \
        return e;                                                                            \
    }                                                                                        \
    Name* Name::clone() const { return create(_inner->clone(), _period); }                   \
    ActionEase* Name::reverse() const { return Mirror::create(_inner->reverse(), _period); } \
    float Name::ease(float t) const { return easing::curve(t, _period); }

ENGINE_DEFINE_ELASTIC(EaseElasticIn, EaseElasticOut, elasticIn)
ENGINE_DEFINE_ELASTIC(EaseElasticOut, EaseElasticIn, elasticOut)
ENGINE_DEFINE_ELASTIC(EaseElasticInOut, EaseElasticInOut, elasticInOut)

#undef ENGINE_DEFINE_ELASTIC

}  // namespace engine

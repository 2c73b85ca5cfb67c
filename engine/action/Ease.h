#pragma once
#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// The easing curves: progress in [0, 1] to eased progress, 0 at 0 and 1 at 1
// (back and elastic swing outside on the way).
namespace easing {
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
}  // namespace easing

// Runs an inner action along an easing curve. The ends are exact: the inner
// action sees 0 and 1 themselves, not a rounded curve value. An endless inner
// action has no curve to follow and simply runs.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void runTo(double time) override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

protected:
    bool initWithAction(ActionInterval* inner);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> _inner;
};

#define ENGINE_DECLARE_EASE(Name)                   \
    class Name : public ActionEase {                \
    public:                                         \
        static Name* create(ActionInterval* inner); \
        Name* clone() const override;               \
        ActionEase* reverse() const override;       \
                                                    \
    protected:                                      \
        float ease(float t) const override;         \
    };

ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBounceInOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)

#undef ENGINE_DECLARE_EASE

// The elastic eases overshoot in waves of `period` (in progress units).
class EaseElastic : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    float getPeriod() const { return _period; }

protected:
    float _period = kDefaultPeriod;
};

#define ENGINE_DECLARE_ELASTIC(Name)                                               \
    class Name : public EaseElastic {                                              \
    public:                                                                        \
        static Name* create(ActionInterval* inner, float period = kDefaultPeriod); \
        Name* clone() const override;                                              \
        ActionEase* reverse() const override;                                      \
                                                                                   \
    protected:                                                                     \
        float ease(float t) const override;                                        \
    };

ENGINE_DECLARE_ELASTIC(EaseElasticIn)
ENGINE_DECLARE_ELASTIC(EaseElasticOut)
ENGINE_DECLARE_ELASTIC(EaseElasticInOut)

#undef ENGINE_DECLARE_ELASTIC

}  // namespace engine

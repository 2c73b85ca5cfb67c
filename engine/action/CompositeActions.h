#pragma once
#include <type_traits>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Actions made of actions. What they promise about their parts' hooks:
//  - a part starts when its turn comes and takes its start values then;
//  - a part is stopped when its turn ends: a sequence step when the sequence
//    moves on or reaches its end, the parts of a spawn when the spawn ends,
//    the body of a counted repeat at the end of every pass;
//  - stopping the whole stops whatever part of it is running;
//  - a repeat forever starts its body again without stopping it.
// A null part (a reverse that does not exist) is left out.

// Shared by the finite composites: an ease drives them by progress, which
// they follow forwards only (an ease swinging back holds them where they are).
class CompositeAction : public ActionInterval {
public:
    void update(float t) override;
};

class Sequence : public CompositeAction {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    // Sequence::create(a, b, c); a trailing nullptr is accepted and ignored.
    template <class... Steps>
    requires(std::is_convertible_v<Steps, FiniteTimeAction*>&&...) static Sequence* create(Steps... steps) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(steps)...});
    }

    void startWithTarget(Node* target) override;
    void runTo(double time) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

    size_t getStepCount() const { return _steps.size(); }

private:
    std::vector<RefPtr<FiniteTimeAction>> _steps;
    size_t _current = 0;
    bool _stepRunning = false;
    double _stepStart = 0;
};

// Runs its parts side by side; lasts as long as the longest.
class Spawn : public CompositeAction {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... Parts>
    requires(std::is_convertible_v<Parts, FiniteTimeAction*>&&...) static Spawn* create(Parts... parts) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(parts)...});
    }

    void startWithTarget(Node* target) override;
    void runTo(double time) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    void stopParts();

    std::vector<RefPtr<FiniteTimeAction>> _parts;
    bool _partsRunning = false;
};

// Runs its body a counted number of times. The count stays an integer:
// 4294967295 passes are that many real passes, each timed on its own.
class Repeat : public CompositeAction {
public:
    static Repeat* create(FiniteTimeAction* body, unsigned times);

    void startWithTarget(Node* target) override;
    void runTo(double time) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    unsigned getTimes() const { return _times; }
    // Passes finished so far.
    unsigned getPassesDone() const { return _pass; }
    FiniteTimeAction* getInnerAction() const { return _body.get(); }

private:
    RefPtr<FiniteTimeAction> _body;
    unsigned _times = 0;
    unsigned _pass = 0;
    bool _bodyRunning = false;
};

// Runs its body again and again, never done; a sequence or spawn holding one
// runs for ever too.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* body);

    void startWithTarget(Node* target) override;
    void runTo(double time) override;
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _body.get(); }

private:
    RefPtr<FiniteTimeAction> _body;
    unsigned long long _passes = 0;
    bool _bodyRunning = false;
};

}  // namespace engine

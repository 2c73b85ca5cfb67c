#pragma once
#include <cmath>
#include <limits>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of everything a node can run over time. The lifecycle the game relies
// on: startWithTarget when the action (or its turn in a sequence) begins,
// step/update while it runs, stop when it reaches its end or an enclosing
// sequence, repeat or spawn ends it. Removing an action from its node
// (stopAllActions, stopActionByTag, node removal) does not call stop.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh, unstarted copy. reverse() is the action played backwards, or
    // null (logged) for actions that only know where they end.
    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of frame time; the action manager calls it.
    virtual void step(float dt);
    // t in [0, 1] for interval actions (an ease may swing a little outside).
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* t) { _target = t; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* t) { _originalTarget = t; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

// An action with a duration. An endless action (repeat forever, or anything
// holding one) has an infinite duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    bool isEndless() const { return std::isinf(_duration); }

    // Brings a started action to `time` seconds after its start (never
    // backwards). Sequences, spawns and repeats drive their parts with it so
    // that no time is lost where one part hands over to the next; infinity
    // means "to the end".
    virtual void runTo(double time) = 0;

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

    static constexpr double kToTheEnd = std::numeric_limits<double>::infinity();

protected:
    float _duration = 0;
};

// An action that spreads update(0..1) over its duration. Game classes derive
// from it and override startWithTarget, update and stop. Its first step is
// its time 0; a zero duration ends on that first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void runTo(double time) override;

    float getElapsed() const { return static_cast<float>(_elapsed); }
    bool isFirstTick() const { return _firstTick; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    // Progress at `time` seconds: 0 to 1, and 1 at once for a zero duration.
    float progressAt(double time) const;

    // Double, so that hours of frames still add up to the right second.
    double _elapsed = 0;
    bool _firstTick = true;
    bool _done = false;
};

// An action that does its work in one step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void runTo(double time) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    bool _done = false;
};

// Logs a line the first time a given message comes up in the run, so that
// a misused action says so once instead of every frame.
void logActionProblemOnce(const char* message);

}  // namespace engine

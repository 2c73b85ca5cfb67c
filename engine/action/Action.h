#pragma once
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

    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // t in [0, 1] for interval actions.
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

// An action with a duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float _duration = 0;
};

// An action that spreads update(0..1) over its duration. Game classes derive
// from it and override startWithTarget, update and stop.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    float getElapsed() const { return _elapsed; }
    bool isFirstTick() const { return _firstTick; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    float _elapsed = 0;
    bool _firstTick = true;
    bool _done = false;
};

// An action that does its work in one step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    bool _done = false;
};

}  // namespace engine

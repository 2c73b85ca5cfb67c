#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float d) {
    // A zero duration would divide by zero; the smallest positive float keeps
    // "ends on its first step" without special cases.
    _duration = d > 0 ? d : 1.1920929e-07f;
    _elapsed = 0;
    _firstTick = true;
    _done = false;
    return true;
}

bool ActionInterval::isDone() const { return _done; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
    _done = false;
}

void ActionInterval::step(float dt) {
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    float t = std::max(0.0f, std::min(1.0f, _elapsed / std::max(_duration, 1.1920929e-07f)));
    update(t);
    _done = _elapsed >= _duration;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    update(1.0f);
    _done = true;
}

}  // namespace engine

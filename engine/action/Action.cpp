/*
 * Holds the timing shared by all actions: step() turns frame time into a time since the start, and
 * runTo() turns that into update() and the done flag. startWithTarget() resets this state, so an
 * action can be run again.
 */
#include "engine/action/Action.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/base/Log.h"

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
    // Negative and NaN durations become 0.
    _duration = d > 0 ? d : 0;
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
    // The first step ignores dt and shows time 0. With a duration of 1 and steps of 0.5, the times
    // are 0, 0.5 and 1, so the action ends on the third step.
    const double time = _firstTick ? 0.0 : _elapsed + dt;
    _firstTick = false;
    runTo(time);
}

float ActionInterval::progressAt(double time) const {
    if (!(_duration > 0)) return 1.0f;
    return static_cast<float>(std::clamp(time / _duration, 0.0, 1.0));
}

void ActionInterval::runTo(double time) {
    if (_done) return;
    _elapsed = std::min(std::max(time, _elapsed), static_cast<double>(_duration));
    update(progressAt(time));
    _done = time >= _duration;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) { runTo(0); }

void ActionInstant::runTo(double) {
    if (_done) return;
    update(1.0f);
    _done = true;
}

void logActionProblemOnce(const char* message) {
    static std::set<std::string> seen;
    // insert() reports true only for a text not yet in the set.
    if (seen.insert(message).second) logWarning("%s", message);
}

}  // namespace engine

/*
 * Runs actions in order, side by side or repeatedly, by driving the parts with runTo() on a clock
 * counted from the composite's own start. Each part is given the time since its own start, so time
 * left over when one part ends goes straight to the next. The running flags record whether a
 * started part still has to be stopped, so that stop() can end a composite early without stopping
 * a part twice. Clones and reversed copies are built from copies of the parts and start out fresh.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <new>

#include "engine/action/IntervalActions.h"

namespace engine {

namespace {

// Null entries are dropped and the rest retained, so the code below can use every part without a
// check.
std::vector<RefPtr<FiniteTimeAction>> keep(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* a : actions)
        if (a) kept.emplace_back(a);
    return kept;
}

template <class T>
T* autoreleased(T* action) {
    if (action) action->autorelease();
    return action;
}

}  // namespace

void CompositeAction::update(float t) {
    if (isEndless()) return;
    // Progress becomes seconds: 0.25 of a 2 second action is 0.5. The end becomes infinity instead
    // of the duration, so that rounding cannot leave the last part just short of its end.
    const double time = t >= 1.0f ? kToTheEnd : static_cast<double>(t) * _duration;
    // A time at or before the one already reached is ignored, as parts cannot run backwards.
    if (time > _elapsed || t >= 1.0f) runTo(time);
}

// --- sequence -----------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) {
    auto* s = new (std::nothrow) Sequence();
    if (!s) return nullptr;
    s->_steps = keep(steps);
    double total = 0;
    // One endless step makes the sum infinite, and with it the sequence endless.
    for (const auto& step : s->_steps) total += step->getDuration();
    s->initWithDuration(static_cast<float>(total));
    return autoreleased(s);
}

void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    _current = 0;
    _stepStart = 0;
    // An empty sequence has nothing to start and is done at its first runTo().
    _stepRunning = !_steps.empty();
    if (_stepRunning) _steps[0]->startWithTarget(target);
}

void Sequence::runTo(double time) {
    if (_done) return;
    _elapsed = time;
    while (_stepRunning) {
        FiniteTimeAction* step = _steps[_current].get();
        // With steps of 1 and 2 seconds, runTo(1.5) gives the first step 1.5, which ends it.
        // _stepStart becomes 1, and the second step starts and gets 0.5 in the same call.
        step->runTo(std::max(0.0, time - _stepStart));
        if (!step->isDone()) return;
        // Lowered before the call, so that a stop() of the sequence from inside the step's hook
        // does not stop the step again.
        _stepRunning = false;
        step->stop();
        if (_current + 1 == _steps.size()) break;
        _stepStart += step->getDuration();
        ++_current;
        _stepRunning = true;
        _steps[_current]->startWithTarget(_target);
    }
    _done = true;
}

void Sequence::stop() {
    // Only the current step can be running: earlier ones were stopped as they ended, and later
    // ones have not started.
    if (_stepRunning) {
        _stepRunning = false;
        _steps[_current]->stop();
    }
    CompositeAction::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& step : _steps) copies.push_back(step->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One step that cannot be reversed makes the whole sequence irreversible.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// --- spawn --------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) {
    auto* s = new (std::nothrow) Spawn();
    if (!s) return nullptr;
    s->_parts = keep(parts);
    float longest = 0;
    // The spawn lasts as long as its longest part; an empty one has length 0.
    for (const auto& part : s->_parts) longest = std::max(longest, part->getDuration());
    s->initWithDuration(longest);
    return autoreleased(s);
}

void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    _partsRunning = true;
    for (const auto& part : _parts) part->startWithTarget(target);
}

void Spawn::runTo(double time) {
    if (_done) return;
    _elapsed = time;
    bool all = true;
    for (const auto& part : _parts) {
        // Every part is driven, including those already done, which ignore the call. A part that
        // ends early is not stopped until all are done.
        part->runTo(time);
        all = all && part->isDone();
    }
    if (!all) return;
    stopParts();
    _done = true;
}

void Spawn::stopParts() {
    // Reached both from runTo() at the end and from stop(); the flag makes sure the parts are
    // stopped once per start.
    if (!_partsRunning) return;
    _partsRunning = false;
    for (const auto& part : _parts) part->stop();
}

void Spawn::stop() {
    stopParts();
    CompositeAction::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& part : _parts) copies.push_back(part->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    // Played backwards, a shorter part has to end with the longest one.
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& part : _parts) {
        FiniteTimeAction* r = part->reverse();
        if (!r) return nullptr;
        // With parts of 1 and 3 seconds, the shorter one waits 2 seconds before its reversed run,
        // so both end at 3.
        const float wait = _duration - part->getDuration();
        reversed.push_back(wait > 0 ? Sequence::create(DelayTime::create(wait), r) : r);
    }
    return create(reversed);
}

// --- counted repeat -------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* body, unsigned times) {
    if (!body) return nullptr;
    auto* r = new (std::nothrow) Repeat();
    if (!r) return nullptr;
    r->_body = body;
    r->_times = times;
    // Only a length for those who plan around it; the passes are counted.
    r->initWithDuration(times == 0 ? 0.0f : static_cast<float>(static_cast<double>(times) * body->getDuration()));
    return autoreleased(r);
}

void Repeat::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    _pass = 0;
    // Zero times means the body is not even started, and the first runTo() ends the action.
    _bodyRunning = _times > 0;
    if (_bodyRunning) _body->startWithTarget(target);
}

void Repeat::runTo(double time) {
    if (_done) return;
    _elapsed = time;
    const double length = _body->getDuration();
    while (_bodyRunning) {
        // The first pass is set to 0 outright because an endless body has infinite length, and 0
        // times infinity is NaN. The max below would turn that into 0 and hold the body at its
        // start.
        const double passStart = _pass == 0 ? 0.0 : static_cast<double>(_pass) * length;
        // With a body of 2 seconds, runTo(5) gives the first pass 5, the second 3 and the third 1,
        // so the time left over carries on.
        _body->runTo(std::max(0.0, time - passStart));
        if (!_body->isDone()) return;
        _bodyRunning = false;
        _body->stop();
        // The count of passes ends the repeat, not the elapsed time, so a body without length
        // still makes all its passes: 3 of them take 3 calls.
        if (++_pass == _times) break;
        _bodyRunning = true;
        _body->startWithTarget(_target);
        // A body without length makes one pass per step instead of all of
        // them at once.
        if (!(length > 0)) return;
    }
    _done = true;
}

void Repeat::stop() {
    // Nothing is left to stop when the last pass has ended by itself or the count was zero.
    if (_bodyRunning) {
        _bodyRunning = false;
        _body->stop();
    }
    CompositeAction::stop();
}

Repeat* Repeat::clone() const { return create(_body->clone(), _times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _body->reverse();
    return r ? create(r, _times) : nullptr;
}

// --- repeat forever -------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* body) {
    if (!body) return nullptr;
    auto* r = new (std::nothrow) RepeatForever();
    if (!r) return nullptr;
    r->_body = body;
    r->initWithDuration(0);
    // isEndless() looks for this infinity, and a sequence or spawn built around the action takes
    // it over through its sum or maximum.
    r->_duration = std::numeric_limits<float>::infinity();
    return autoreleased(r);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _passes = 0;
    _bodyRunning = true;
    _body->startWithTarget(target);
}

void RepeatForever::runTo(double time) {
    if (!std::isfinite(time)) return;  // there is no end to run to
    _elapsed = time;
    const double length = _body->getDuration();
    while (true) {
        // Multiplied from the count instead of added up pass by pass, so rounding errors do not
        // build up over a long run. The zero case avoids 0 times infinity, as in Repeat.
        const double passStart = _passes == 0 ? 0.0 : static_cast<double>(_passes) * length;
        _body->runTo(std::max(0.0, time - passStart));
        if (!_body->isDone()) return;
        // Counted before the restart, so the next time round the loop measures from the new pass's
        // start.
        ++_passes;
        _body->startWithTarget(_target);
        // A body without length would be done again at once and the loop would never end, so it
        // gets one pass per call.
        if (!(length > 0)) return;
    }
}

void RepeatForever::stop() {
    if (_bodyRunning) {
        _bodyRunning = false;
        _body->stop();
    }
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const { return create(_body->clone()); }

RepeatForever* RepeatForever::reverse() const {
    // The passes are all alike, so reversing the body is enough; a body that cannot be reversed
    // gives null.
    FiniteTimeAction* r = _body->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace engine

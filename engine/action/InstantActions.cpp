/*
 * Actions that do their whole work in a single update call and ignore the progress passed to it.
 * Each factory goes through make, which stores the settings before the action is handed out, and
 * update later applies them to _target. Copies are built from the same settings. Reverses swap
 * Show with Hide, negate a flip or repeat the same call, while Place and RemoveSelf keep no
 * earlier state to go back to, so they log the problem and return null.
 */
#include "engine/action/InstantActions.h"

#include <new>
#include <utility>

#include "engine/scene/ActionTargets.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Setup runs before make returns, so the factories' lambdas can capture their parameters by
// reference. If allocation fails, setup is not run and the factory returns null.
template <class T, class Setup>
T* make(Setup&& setup) {
    T* action = new (std::nothrow) T();
    if (!action) return nullptr;
    setup(*action);
    action->autorelease();
    return action;
}

// Returns null both for a missing node and for one that is not a FlipTarget, but only the second
// is reported. Callers must check the result.
FlipTarget* flipTarget(Node* node) {
    auto* f = dynamic_cast<FlipTarget*>(node);
    if (!f && node) logActionProblemOnce("flip action run on a node that cannot flip; ignored");
    return f;
}

}  // namespace

Show* Show::create() {
    return make<Show>([](Show&) {});
}
void Show::update(float) {
    if (_target) _target->setVisible(true);
}
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() {
    return make<Hide>([](Hide&) {});
}
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

FlipX* FlipX::create(bool flipped) {
    return make<FlipX>([&](FlipX& a) { a._flipped = flipped; });
}
void FlipX::update(float) {
    if (FlipTarget* f = flipTarget(_target)) f->setFlippedX(_flipped);
}
FlipX* FlipX::clone() const { return create(_flipped); }
// Sets the opposite flag rather than restoring what the node had: the reverse of create(true)
// unflips even a node that was flipped beforehand.
FlipX* FlipX::reverse() const { return create(!_flipped); }

FlipY* FlipY::create(bool flipped) {
    return make<FlipY>([&](FlipY& a) { a._flipped = flipped; });
}
void FlipY::update(float) {
    if (FlipTarget* f = flipTarget(_target)) f->setFlippedY(_flipped);
}
FlipY* FlipY::clone() const { return create(_flipped); }
FlipY* FlipY::reverse() const { return create(!_flipped); }

Place* Place::create(const Vec2& position) {
    return make<Place>([&](Place& a) { a._position = position; });
}
void Place::update(float) {
    if (_target) _target->setPosition(_position);
}
Place* Place::clone() const { return create(_position); }
Place* Place::reverse() const {
    logActionProblemOnce("Place has no reverse");
    return nullptr;
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return make<CallFunc>([&](CallFunc& a) { a._fn = std::move(fn); });
}
void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an action made without a closure does
    // nothing.
    if (_fn) _fn();
}
CallFunc* CallFunc::clone() const { return create(_fn); }
// A call cannot be undone, so the reverse makes the same call again, with its own copy of the
// closure and whatever that captured by value.
CallFunc* CallFunc::reverse() const { return create(_fn); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return make<CallFuncN>([&](CallFuncN& a) { a._fn = std::move(fn); });
}
void CallFuncN::update(float) {
    // The closure gets _target as it stands, with no null check on the way.
    if (_fn) _fn(_target);
}
CallFuncN* CallFuncN::clone() const { return create(_fn); }
CallFuncN* CallFuncN::reverse() const { return create(_fn); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return make<RemoveSelf>([&](RemoveSelf& a) { a._cleanup = cleanup; });
}
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}
RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }
RemoveSelf* RemoveSelf::reverse() const {
    logActionProblemOnce("RemoveSelf has no reverse");
    return nullptr;
}

}  // namespace engine

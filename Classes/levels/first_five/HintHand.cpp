/*
 * Plays endless hint loops on one hand sprite. pulse(), path() and demo() each stop whatever the
 * hand was running before starting their own loop, so a new hint replaces the old one. Without a
 * built sprite they return and do nothing; the demo() that takes a parent builds it itself.
 * Re-arming is separate: it is a timer on the owner node, so cancel() does not stop it.
 */
#include "Classes/levels/first_five/HintHand.h"

#include "Classes/Fit.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ScalePulse.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// Scheduling and unscheduling share this key, so cancelRearm() must get the same owner that
// rearm() was given.
const char* const kRearmKey = "SetHand";

// One loop of the path: the move loop and the turn loop share this shape.
Action* loopOf(FiniteTimeAction* jump, bool showHide, FiniteTimeAction* travel, std::optional<float> pause) {
    std::vector<FiniteTimeAction*> steps{jump};
    if (showHide) steps.push_back(Show::create());
    steps.push_back(travel);
    if (showHide) steps.push_back(Hide::create());
    if (pause) steps.push_back(DelayTime::create(*pause));
    return RepeatForever::create(Sequence::create(steps));
}
}  // namespace

// From (0, 0) to (300, 400) is 500 points, so 0.002 seconds per point gives a glide of 1 s.
float HandPath::secondsFor(Vec2 from, Vec2 to, float secondsPerPoint) { return from.distance(to) * secondsPerPoint; }

void HintHand::build(Node* parent, int z, Vec2 at, float rotation) {
    _hand = Pictures::add(parent, "hand.png", at, z);
    _hand->setRotation(rotation);
    _hand->setVisible(false);
}

void HintHand::pulseBelow(const Node* control) { pulse(control->getPosition() + Vec2(0, -40)); }

void HintHand::pulse(Vec2 p, float rotation) {
    if (!_hand) return;
    _hand->stopAllActions();
    _hand->setPosition(p);
    _hand->setRotation(rotation);
    _hand->setVisible(true);
    _hand->runAction(pulsing());
}

ActionInterval* HintHand::pulsing() { return ScalePulse::create({FitX(), 1.1f * FitY()}, {FitX(), FitY()}); }

void HintHand::path(const HandPath& p) {
    if (!_hand) return;
    _hand->stopAllActions();
    _hand->runAction(loopOf(MoveTo::create(0, p.from), true, MoveTo::create(p.seconds, p.to), p.pause));
    // The turn gets the same seconds and pause as the glide, so both loops take 1 + 0.3 = 1.3 s a
    // pass by default and stay in step.
    if (p.turns) {
        _hand->runAction(loopOf(RotateTo::create(0, p.turnFrom), p.turnShowsAndHides,
                                RotateTo::create(p.seconds, p.turnTo), p.pause));
    }
}

void HintHand::demo(Node* parent, int z, Vec2 at, Vec2 bin, Vec2 start, float firstWait) {
    build(parent, z, at);
    demo(at, bin, start, firstWait);
}

void HintHand::demo(Vec2 at, Vec2 bin, Vec2 start, float firstWait) {
    if (!_hand) return;
    _hand->stopAllActions();
    _hand->setPosition(at);
    _hand->setVisible(true);
    std::vector<FiniteTimeAction*> steps;
    // Part of the repeated sequence, so the wait comes back on each pass: 0.5 makes a pass 0.5 + 1
    // + 0.3 + 0.2 = 2 s.
    if (firstWait > 0) steps.push_back(DelayTime::create(firstWait));
    steps.insert(steps.end(), {Show::create(), MoveTo::create(1, bin), DelayTime::create(0.3f), Hide::create(),
                               MoveTo::create(0.2f, start)});
    _hand->runAction(RepeatForever::create(Sequence::create(steps)));
}

void HintHand::cancel() {
    if (!_hand) return;
    _hand->stopAllActions();
    _hand->setVisible(false);
}

void HintHand::rearm(Node* owner, float delay, std::function<void()> setHand) {
    owner->scheduleOnce([setHand = std::move(setHand)](float) { setHand(); }, delay, kRearmKey);
}

void HintHand::cancelRearm(Node* owner) { owner->unschedule(kRearmKey); }

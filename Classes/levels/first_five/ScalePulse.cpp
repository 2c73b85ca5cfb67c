/*
 * Builds endless scale animations for sprites, each a repeated sequence of timed scalings; the
 * caller gets the action and has to run it.
 */
#include "Classes/levels/first_five/ScalePulse.h"

#include <vector>

#include "engine/action/Actions.h"
#include "engine/action/Ease.h"

using namespace engine;

// One full cycle lasts twice `half`.
ActionInterval* ScalePulse::create(Vec2 first, Vec2 second, float half) {
    return RepeatForever::create(
        Sequence::create(ScaleTo::create(half, first.x, first.y), ScaleTo::create(half, second.x, second.y)));
}

ActionInterval* ScalePulse::overshooting(Vec2 first, Vec2 second, float half) {
    return RepeatForever::create(Sequence::create(EaseBackOut::create(ScaleTo::create(half, first.x, first.y)),
                                                  EaseBackOut::create(ScaleTo::create(half, second.x, second.y))));
}

// With low 0.9 and high 1.1 the sprite goes to (0.9, 1.1), (1.1, 0.9), then rests at (1.1, 1.1).
ActionInterval* ScalePulse::squash(float beat, float pause, FiniteTimeAction* first, float low, float high) {
    std::vector<FiniteTimeAction*> steps;
    // Being inside the repeated sequence, `first` plays again at the start of every round.
    if (first) steps.push_back(first);
    steps.insert(steps.end(), {ScaleTo::create(beat, low, high), ScaleTo::create(beat, high, low),
                               ScaleTo::create(beat, high, high)});
    if (pause > 0) steps.push_back(DelayTime::create(pause));
    return RepeatForever::create(Sequence::create(steps));
}

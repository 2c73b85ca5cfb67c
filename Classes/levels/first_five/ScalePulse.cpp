#include "Classes/levels/first_five/ScalePulse.h"

#include "engine/action/Actions.h"

using namespace engine;

ActionInterval* ScalePulse::create(Vec2 first, Vec2 second, float half) {
    return RepeatForever::create(
        Sequence::create(ScaleTo::create(half, first.x, first.y), ScaleTo::create(half, second.x, second.y)));
}

/*
 * Sets an item squashing between two scales, with a pause drawn anew at each start.
 */
#include "Classes/levels/first_five/JellyWobble.h"

#include "Classes/levels/first_five/ScalePulse.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

using namespace engine;

float JellyWobble::start(Node* item) { return startScaled(item, 0.9f, 1.0f); }

float JellyWobble::startScaled(Node* item, float low, float high) {
    // A draw of 0.5 gives 0.2 + 0.25 = 0.45 s.
    const float pause = 0.2f + 0.5f * Random::unit();
    item->runAction(ScalePulse::squash(0.2f, pause, nullptr, low, high));
    return pause;
}

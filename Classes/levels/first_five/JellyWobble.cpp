#include "Classes/levels/first_five/JellyWobble.h"

#include "Classes/levels/first_five/ScalePulse.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

using namespace engine;

float JellyWobble::start(Node* item) {
    const float pause = 0.2f + 0.5f * Random::unit();
    item->runAction(ScalePulse::squash(0.2f, pause));
    return pause;
}

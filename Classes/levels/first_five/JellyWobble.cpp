#include "Classes/levels/first_five/JellyWobble.h"

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

using namespace engine;

float JellyWobble::start(Node* item) {
    const float pause = 0.2f + 0.5f * Random::unit();
    item->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 0.9f, 1.0f),
                                                           ScaleTo::create(0.2f, 1.0f, 0.9f),
                                                           ScaleTo::create(0.2f, 1.0f, 1.0f), DelayTime::create(pause))));
    return pause;
}

/*
 * Replaces a node's running actions with a short squeeze and return, with an optional callback at
 * the end.
 */
#include "Classes/levels/first_five/TapBounce.h"

#include "Classes/Fit.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;

void TapBounce::run(Node* node, float k, Vec2 base, Vec2 rest, std::function<void()> then, float thenDelay) {
    // A pulse left running would fight the squeeze over the scale.
    node->stopAllActions();
    std::vector<FiniteTimeAction*> steps{ScaleTo::create(0.2f, k * base.x, k * base.y),
                                         ScaleTo::create(0.2f, rest.x, rest.y)};
    // Without a delay the callback comes right after the 0.4 s of scaling.
    if (then) {
        if (thenDelay > 0) steps.push_back(DelayTime::create(thenDelay));
        steps.push_back(CallFunc::create(std::move(then)));
    }
    node->runAction(Sequence::create(steps));
}

void TapBounce::item(Node* node) { run(node, 0.8f, {FitMean(), FitMean()}, {FitX(), FitY()}); }

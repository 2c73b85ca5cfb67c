/*
 * Slides two layers at once and clears the dimming and the arrow; a null argument just drops its
 * share of the work.
 */
#include "Classes/levels/first_five/PartPan.h"

#include "Classes/levels/first_five/NextArrow.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;

void PartPan::run(Node* current, Node* next, Node* overlay, NextArrow* arrow) {
    if (next) {
        next->setPosition(1024, 0);
        next->runAction(MoveTo::create(1, Vec2{0, 0}));
    }
    if (current) current->runAction(MoveTo::create(1, Vec2{-1024, 0}));
    lift(overlay, arrow);
}

void PartPan::lift(Node* overlay, NextArrow* arrow) {
    // Wait and fade take 0.6 s together, well inside the one-second slide.
    if (overlay) overlay->runAction(Sequence::create(DelayTime::create(0.3f), FadeOut::create(0.3f)));
    if (arrow) arrow->leave();
}

/*
 * Snaps a dragged puzzle piece onto its shadow once it is near enough, with the done tag keeping a
 * placed piece from being placed twice.
 */
#include "Classes/levels/first_five/ShadowSnap.h"

#include "Classes/levels/first_five/DoneTag.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

bool ShadowSnap::place(Sprite* piece, Sprite* shadow, Vec2 restScale) {
    if (!piece || !shadow || DoneTag::Is(piece)) return false;
    // The limit itself is too far: a gap of 19.9 snaps, one of 20 does not.
    if (piece->getPosition().distance(shadow->getPosition()) >= kRadius) return false;
    DoneTag::Mark(piece);
    piece->setPosition(shadow->getPosition());
    piece->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f * restScale.x, 0.9f * restScale.y),
                                      ScaleTo::create(0.2f, restScale.x, restScale.y)));
    shadow->runAction(Sequence::create(DelayTime::create(0.4f), Hide::create()));
    return true;
}

/*
 * Slides an arrow in from the right, takes a tap on it and sends it back. build() parks it armed
 * at x 1200, enter() brings it to x 850, tap() marks it used and passes moveToNext to the bounce,
 * and leave() returns it ready for another enter().
 */
#include "Classes/levels/first_five/NextArrow.h"

#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ScalePulse.h"
#include "Classes/levels/first_five/TapBounce.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

using namespace engine;

Vec2 NextArrow::waitingPoint() { return {1200, WindowCentre().y}; }

void NextArrow::build(Node* parent, int z) {
    _arrow = Pictures::add(parent, "Next.png", waitingPoint(), z);
    _arrow->setAnchorPoint({0.1f, 0.5f});
    Opacity::kMark.Arm(_arrow);
}

void NextArrow::enter(Node* overlay, float overlayDelay, float arrowDelay) {
    // The overlay runs its own action, so it darkens even when there is no arrow.
    if (overlay) overlay->runAction(Sequence::create(DelayTime::create(overlayDelay), FadeTo::create(1, 255)));
    if (!_arrow) return;
    _arrow->runAction(Sequence::create(DelayTime::create(arrowDelay), MoveTo::create(0.5f, Vec2{850, WindowCentre().y}),
                                       ScalePulse::create({FitX(), FitY()}, {1.2f * FitX(), FitY()})));
}

bool NextArrow::tap(Vec2 point, std::function<void()> moveToNext, bool stopEffects,
                    const std::function<void()>& first) {
    // Take() is tested last, so a tap that misses the arrow does not use up its mark.
    if (!_arrow || !_arrow->getBoundingBox().containsPoint(point) || !Opacity::kMark.Take(_arrow)) return false;
    if (first) first();
    if (stopEffects) AudioEngine::getInstance()->stopAllEffects();
    Effects::play("tap.mp3");
    TapBounce::run(_arrow, 0.8f, {FitX(), FitY()}, {FitX(), FitY()}, std::move(moveToNext), 0.2f);
    return true;
}

void NextArrow::leave() {
    // The zero-second fade sets the armed opacity only after the 0.3 s slide has ended.
    if (_arrow)
        _arrow->runAction(
            Sequence::create(MoveTo::create(0.3f, waitingPoint()), FadeTo::create(0, Opacity::kMark.armed)));
}

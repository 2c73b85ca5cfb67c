/*
 * Plays one drop into a bin and counts it. drop() hides the marker, sounds, sends each item in
 * through sendIn(), bounces the bin and then counts, calling onFull on the drop that reaches the
 * total. build() must come first, as it sets the values and zeroes the count.
 */
#include "Classes/levels/first_five/BinDrop.h"

#include "Classes/Fit.h"
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/JellyWobble.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void BinDrop::build(const Values& values, DropMarker* marker) {
    _values = values;
    _marker = marker;
    _count = 0;
}

bool BinDrop::hits(const Sprite* item) const {
    return item && !_values.bins.empty() &&
           item->getBoundingBox().intersectsRect(_values.bins.front()->getBoundingBox());
}

bool BinDrop::drop(Sprite* item) { return drop(std::vector<Sprite*>{item}); }

bool BinDrop::drop(const std::vector<Sprite*>& items) {
    if (_marker) _marker->hide();
    Effects::play(_values.sound);
    for (Sprite* item : items) sendIn(item);
    if (_values.bounce) {
        for (Sprite* bin : _values.bins) {
            bin->runAction(
                Sequence::create(ScaleTo::create(0.2f, 1.2f * FitX(), FitY()), ScaleTo::create(0.2f, FitX(), FitY())));
        }
    }
    ++_count;
    // Equality, not "at least", makes onFull fire once. It runs before drop() returns, while the
    // item's jump has only begun.
    const bool full = _count == _values.total;
    if (full && onFull) onFull();
    return full;
}

void BinDrop::sendIn(Sprite* item) const {
    const Values& v = _values;
    if (v.tag) item->setTag(*v.tag);
    // A wobble left running would fight the moves and scaling below.
    item->stopAllActions();
    if (v.itemZ && item->getParent()) item->getParent()->reorderChild(item, *v.itemZ);
    std::vector<FiniteTimeAction*> steps;
    if (v.glideSeconds > 0) {
        steps.push_back(MoveTo::create(v.glideSeconds, v.landing));
    } else {
        item->setPosition(v.landing);
    }

    // Without an end scale the item's present x scale is the target, and ScaleTo applies that one
    // number to both axes.
    const float endScale = v.endScale.value_or(item->getScaleX());
    FiniteTimeAction* jump = JumpBy::create(v.jumpSeconds, Vec2{}, v.jumpHeight, v.jumps);
    if (v.shrinkWithJump) {
        steps.push_back(Spawn::create(jump, ScaleTo::create(v.jumpSeconds, endScale)));
    } else {
        steps.push_back(jump);
        FiniteTimeAction* shrink = ScaleTo::create(v.shrinkSeconds, endScale);
        steps.push_back(
            v.sinkTo ? static_cast<FiniteTimeAction*>(Spawn::create(MoveTo::create(v.shrinkSeconds, *v.sinkTo), shrink))
                     : shrink);
    }
    if (v.hideAfter) steps.push_back(Hide::create());
    item->runAction(Sequence::create(steps));
}

void BinDrop::sendHome(Sprite* item, Vec2 home, bool wobble) {
    item->setPosition(home);
    if (wobble) JellyWobble::start(item);
}

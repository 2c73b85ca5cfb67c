#include "BinDrop.h"

#include "DropMarker.h"
#include "Fit.h"
#include "JellyWobble.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void BinDrop::build(const Values& values, DropMarker* marker) {
    _values = values;
    _marker = marker;
    _count = 0;
}

bool BinDrop::hits(const Sprite* item) const {
    return item && !_values.bins.empty() && item->getBoundingBox().intersectsRect(_values.bins.front()->getBoundingBox());
}

bool BinDrop::drop(Sprite* item) {
    const Values& v = _values;
    if (_marker) _marker->hide();
    AudioEngine::getInstance()->playEffect("putdust.mp3");
    if (v.markDone) item->setTag(kDoneTag);
    item->stopAllActions();
    if (v.itemZ && item->getParent()) item->getParent()->reorderChild(item, *v.itemZ);
    item->setPosition(v.landing);

    FiniteTimeAction* jump = JumpBy::create(v.jumpSeconds, Vec2{}, v.jumpHeight, 1);
    std::vector<FiniteTimeAction*> steps;
    if (v.shrinkWithJump) {
        steps.push_back(Spawn::create(jump, ScaleTo::create(v.jumpSeconds, v.endScale)));
    } else {
        steps.push_back(jump);
        FiniteTimeAction* shrink = ScaleTo::create(v.shrinkSeconds, v.endScale);
        steps.push_back(v.sinkTo ? static_cast<FiniteTimeAction*>(
                                       Spawn::create(MoveTo::create(v.shrinkSeconds, *v.sinkTo), shrink))
                                 : shrink);
    }
    if (v.hideAfter) steps.push_back(Hide::create());
    item->runAction(Sequence::create(steps));

    if (v.bounce) {
        for (Sprite* bin : v.bins) {
            bin->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f * FitX(), FitY()),
                                            ScaleTo::create(0.2f, FitX(), FitY())));
        }
    }
    ++_count;
    const bool full = _count == v.total;
    if (full && onFull) onFull();
    return full;
}

void BinDrop::sendHome(Sprite* item, Vec2 home, bool wobble) {
    item->setPosition(home);
    if (wobble) JellyWobble::start(item);
}

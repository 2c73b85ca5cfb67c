#include "HandleTurn.h"

#include "DropMarker.h"
#include "HintHand.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void HandleTurn::build(Sprite* handle, const Values& values, SoundActionFactory soundAction) {
    _handle = handle;
    _values = values;
    _soundAction = std::move(soundAction);
}

void HandleTurn::arm() {
    if (_handle) _handle->setOpacity(kArmed);
}

bool HandleTurn::isArmed() const { return _handle && _handle->getOpacity() == kArmed; }

bool HandleTurn::hits(Vec2 point) const { return _handle && _handle->getBoundingBox().containsPoint(point); }

bool HandleTurn::tap(Vec2 point, const std::function<void()>& effect, HintHand* hand, DropMarker* marker) {
    if (!hits(point) || !isArmed()) return false;
    turn(effect, hand, marker);
    return true;
}

void HandleTurn::turn(const std::function<void()>& effect, HintHand* hand, DropMarker* marker) {
    if (!_handle) return;
    if (_soundAction) {
        _handle->runAction(Repeat::create(_soundAction(_values.tick, _values.tickSeconds),
                                          static_cast<unsigned>(_values.ticks)));
    } else {
        // Turning silently beats not turning: the step must still go on.
        logWarning("HandleTurn: no sound action for %s", _values.tick.c_str());
    }
    if (marker) marker->hide();
    if (hand) hand->cancel();
    _handle->setOpacity(kTurned);
    _handle->runAction(RotateBy::create(_values.turnSeconds, _values.degrees));
    if (effect) effect();
}

/*
 * Turns a tapped handle and starts the step's effect. tap() goes on to turn() only when the point
 * hits the handle and its opacity still reads armed; turn() itself checks neither. build() has to
 * come first, because without a handle hits() is false and turn() returns before running the
 * effect.
 */
#include "Classes/levels/first_five/HandleTurn.h"

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void HandleTurn::build(Sprite* handle, const Values& values, SoundActionFactory soundAction) {
    _handle = handle;
    _values = values;
    _soundAction = std::move(soundAction);
}

void HandleTurn::arm() { Opacity::kMark.Arm(_handle); }

bool HandleTurn::isArmed() const { return Opacity::kMark.IsArmed(_handle); }

bool HandleTurn::hits(Vec2 point) const { return _handle && _handle->getBoundingBox().containsPoint(point); }

bool HandleTurn::tap(Vec2 point, const std::function<void()>& effect, HintHand* hand, DropMarker* marker) {
    if (!hits(point) || !isArmed()) return false;
    turn(effect, hand, marker);
    return true;
}

void HandleTurn::turn(const std::function<void()>& effect, HintHand* hand, DropMarker* marker) {
    if (!_handle) return;
    if (_soundAction) {
        _handle->runAction(
            Repeat::create(_soundAction(_values.tick, _values.tickSeconds), static_cast<unsigned>(_values.ticks)));
    } else {
        // Turning silently beats not turning: the step must still go on.
        logWarning("HandleTurn: no sound action for %s", _values.tick.c_str());
    }
    if (marker) marker->hide();
    if (hand) hand->cancel();
    // Marked before the effect runs, so an effect that arms the handle again has the last word.
    _handle->setOpacity(Opacity::kMark.used);
    // Relative, so two turns of 40 degrees add up to 80.
    _handle->runAction(RotateBy::create(_values.turnSeconds, _values.degrees));
    if (effect) effect();
}

/*
 * Carries litter items from a touch to the bin or back to where they lay. build takes the items
 * and the drop form, pick chooses the held item and remembers its home, drag moves it and hands it
 * to the bin on a hit, and release returns it. The 1-based held number links these calls, with 0
 * meaning nothing is held.
 */
#include "Classes/levels/places/PlaceLitter.h"

#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/HintHand.h"
#include "engine/scene/Sprite.h"

using namespace engine;

BinDrop::Values PlaceLitter::JumpAndShrink(std::vector<Sprite*> bins, Vec2 dropPoint) {
    BinDrop::Values drop;
    drop.bins = std::move(bins);
    drop.landing = dropPoint;
    drop.jumpSeconds = 0.2f;
    drop.jumpHeight = 20;
    drop.shrinkSeconds = 0.2f;
    // Landing and sinking at the same point makes the item shrink where it lands, 0.2 s of hop and
    // 0.2 s of shrinking.
    drop.sinkTo = dropPoint;
    drop.endScale = 0.0f;
    drop.hideAfter = false;
    drop.itemZ = 1;
    return drop;
}

void PlaceLitter::build(std::vector<Sprite*> items, const Values& values, DropMarker* binMarker, HintHand* demoHand) {
    _items = std::move(items);
    _values = values;
    // Overrides whatever total the level gave, and must follow the move into _items, which count()
    // reads.
    _values.drop.total = count();
    _binMarker = binMarker;
    _demoHand = demoHand;
    _held = 0;
    _bin.build(_values.drop, binMarker);
    // Looks up onAllBinned only when the bin is full, so a level may set it after build.
    _bin.onFull = [this] {
        if (onAllBinned) onAllBinned();
    };
    for (Sprite* item : _items) {
        if (_values.wobble) _values.wobble(item);
    }
}

Sprite* PlaceLitter::item(int n) const { return n >= 1 && n <= count() ? _items[static_cast<size_t>(n - 1)] : nullptr; }

bool PlaceLitter::pick(Vec2 touch) {
    bool picked = false;
    for (int n = 1; n <= count(); ++n) {
        Sprite* it = item(n);
        if (DoneTag::Is(it) || (_values.mark && !_values.mark->IsArmed(it))) continue;
        if (!it->getBoundingBox().containsPoint(touch)) continue;
        if (_demoHand) _demoHand->cancel();
        if (_binMarker) _binMarker->show();
        Effects::play("tap.mp3");
        it->stopAllActions();
        _held = n;
        // Taken before the first drag moves the item; with items 3 and 7 under the finger, this
        // ends as the home of 7.
        _home = it->getPosition();
        if (it->getParent()) it->getParent()->reorderChild(it, _values.pickedZ);
        if (_values.pickedScaleOf) {
            it->setScale(_values.pickedScaleOf(n));
        } else if (_values.pickedScale) {
            it->setScale(*_values.pickedScale);
        }
        picked = true;
    }
    return picked;
}

bool PlaceLitter::drag(Vec2 touch) {
    Sprite* it = item(_held);
    if (!it) return false;
    it->setPosition(touch);
    if (!_bin.hits(it)) return false;
    // Cleared before the drop, because the last drop calls onAllBinned from within and nothing may
    // count as held by then.
    _held = 0;
    if (_values.mark) _values.mark->Take(it);
    _bin.drop(it);
    return true;
}

void PlaceLitter::release() {
    Sprite* it = item(_held);
    if (_binMarker) _binMarker->hide();
    _held = 0;
    if (!it) return;
    if (_values.releasedZ && it->getParent()) it->getParent()->reorderChild(it, *_values.releasedZ);
    BinDrop::sendHome(it, _home);
    if (_values.wobble) _values.wobble(it);
}

#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "Classes/levels/first_five/BinDrop.h"
#include "Classes/levels/first_five/JellyWobble.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "engine/base/Math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class DropMarker;
class HintHand;

// The litter of a public place, carried to its bin one item at a time. The
// items lie in the level's table order and wobble while they wait. A touch
// tests every item (an item already binned is done and skipped, also while
// it is still on its way into the bin, so it can never count twice): each
// one under the finger stops and rises, and the last of them in table order
// is the one held. Dropped on the bin it goes in by the level's drop form;
// let go anywhere else it is back where it was picked at once and wobbles
// anew, with a new pause.
class PlaceLitter {
public:
    struct Values {
        int pickedZ = 3;
        // Where a level lowers an item again when it is let go.
        std::optional<int> releasedZ;
        // Where a level shrinks a picked item; pickedScaleOf, where it is
        // set, gives item n's own scale instead.
        std::optional<float> pickedScale;
        std::function<float(int n)> pickedScaleOf;
        // Where a level keeps an item's state in its opacity: picked only
        // while armed, used once it has gone into the bin.
        std::optional<OpacityMark> mark;
        // The idle wobble, started at the build and again at each return.
        std::function<void(engine::Node*)> wobble = JellyWobble::start;
        // The bins (the first one's box catches the item) and the drop
        // form; the count is the table's. Binned items are tagged done.
        BinDrop::Values drop;
    };

    // The drop of the hospital and the fuel station: the item goes between
    // the bin's back and front (z 1), is put at the drop point, hops there
    // and shrinks to nothing; the first bin's box catches it.
    static BinDrop::Values JumpAndShrink(std::vector<engine::Sprite*> bins, engine::Vec2 dropPoint);

    // The items in table order; the bin's marker and the demo hand where
    // the level has them.
    void build(std::vector<engine::Sprite*> items, const Values& values, DropMarker* binMarker = nullptr,
               HintHand* demoHand = nullptr);
    // The last item is in the bin (called within its drop).
    std::function<void()> onAllBinned;

    // True when an item is held after this touch.
    bool pick(engine::Vec2 touch);
    // The held item follows the finger; true when it went into the bin.
    bool drag(engine::Vec2 touch);
    // Let go short of the bin.
    void release();

    // 1-based, 0 when nothing is held (heldItem).
    int held() const { return _held; }
    engine::Vec2 home() const { return _home; }
    int binned() const { return _bin.count(); }
    int count() const { return static_cast<int>(_items.size()); }
    // Item n of the table, 1-based; null outside it.
    engine::Sprite* item(int n) const;

private:
    std::vector<engine::Sprite*> _items;
    Values _values;
    BinDrop _bin;
    DropMarker* _binMarker = nullptr;
    HintHand* _demoHand = nullptr;
    int _held = 0;
    engine::Vec2 _home;
};

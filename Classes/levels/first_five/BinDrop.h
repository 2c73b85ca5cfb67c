#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/levels/first_five/DoneTag.h"
#include "engine/base/Math.h"

namespace engine {
class Sprite;
}

class DropMarker;

// An item dropped into a bin: the drop sound, a short jump into the bin and
// the item shrinking away, the bin bouncing, and a count that ends the step
// at the level's total. How the item goes in differs per level, so it is
// described by the values; what ends the step is the level's (onFull).
class BinDrop {
public:
    struct Values {
        // The bin's sprites (its back and front where it has both); the first
        // one's box catches the item.
        std::vector<engine::Sprite*> bins;
        bool bounce = true;
        // The sorting level's bins answer with a tap instead.
        std::string sound = "putdust.mp3";
        // Where the item is put for its jump, which it makes in place; a
        // level with a glide moves it there in that time instead.
        engine::Vec2 landing;
        float glideSeconds = 0;
        float jumpSeconds = 0.2f;
        float jumpHeight = 20;
        int jumps = 1;
        // Shrinking during the jump (river, road heap) or after it, sinking
        // into the bin on the way (classroom).
        bool shrinkWithJump = false;
        float shrinkSeconds = 0.2f;
        std::optional<engine::Vec2> sinkTo;
        // Nothing keeps the item's size (a piece landing on the road's heap).
        std::optional<float> endScale = 0.0f;
        bool hideAfter = true;
        // Between the bin's back and front.
        std::optional<int> itemZ;
        // The DoneTag as a rule; the road tags a piece on its heap 2, the
        // river's first waste is not tagged.
        std::optional<int> tag = DoneTag::kTag;
        int total = 1;
    };

    void build(const Values& values, DropMarker* marker = nullptr);
    std::function<void()> onFull;

    bool hits(const engine::Sprite* item) const;
    // Drops the item; true when this drop made the total.
    bool drop(engine::Sprite* item);
    // Several items going in as one drop, as the road's heap does.
    bool drop(const std::vector<engine::Sprite*>& items);
    int count() const { return _count; }
    void setLanding(engine::Vec2 at) { _values.landing = at; }

    // A drop anywhere else: back home at once, wobbling again where the
    // level's items wobble while they wait.
    static void sendHome(engine::Sprite* item, engine::Vec2 home, bool wobble = false);

private:
    void sendIn(engine::Sprite* item) const;

    Values _values;
    DropMarker* _marker = nullptr;
    int _count = 0;
};

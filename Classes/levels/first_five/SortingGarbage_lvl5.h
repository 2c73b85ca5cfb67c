#pragma once
#include <array>
#include <vector>

#include "Classes/levels/first_five/BinDrop.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/OneBased.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// Map level 5: a truck tips its load onto a conveyor whose two belt pictures
// carry the pieces across the screen again and again, until every piece has
// been dragged into the bin of its kind. Each piece is three sprites of one
// picture: the heap copy in the truck, the belt copy riding a belt, and the
// drag copy under the finger, which alone carries the piece's kind.
class SortingGarbage_lvl5 : public LevelScene {
public:
    static constexpr int kItemCount = 30;
    static constexpr int kSlotCount = 15;
    // The kinds, as the drag copies carry them in their tags.
    static constexpr int kGreen = 5;
    static constexpr int kPlastic = 10;
    static constexpr int kOrganic = 15;
    // A bin that has all its pieces; its back's tag says so too.
    static constexpr int kFullCount = 50;
    static constexpr int kFullTag = 2;

    enum BinId { Organic, Plastic, Green, kBinCount };

    SortingGarbage_lvl5();
    static engine::Scene* createScene();

    void SetSortTag();
    void ToolComplet();
    void PhaseComplet();

    // Item n from 1 to 30.
    engine::Sprite* heapItem(int n) const { return _heapItems[n]; }
    engine::Sprite* beltItem(int n) const { return _beltItems[n]; }
    engine::Sprite* dragItem(int n) const { return _dragItems[n]; }
    int sortTag(int n) const { return _sortTags[n]; }
    engine::Sprite* belt(int n) const { return n <= kSlotCount ? _trailBelt : _leadBelt; }
    engine::Sprite* binBack(BinId bin) const { return _bins[bin].back; }
    int binCount(BinId bin) const { return _bins[bin].count; }
    int binTarget(BinId bin) const { return _bins[bin].target; }
    int heldItem() const { return _dragIndex; }
    engine::Sprite* truckFrontSprite() const { return _truckFront; }
    engine::Sprite* hintHand() const { return _hand.sprite(); }
    const std::vector<engine::Sprite*>& wheelSprites() const { return _wheels; }

protected:
    void BuildLevel() override;
    void AfterIntro() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    struct Bin {
        engine::Sprite* back = nullptr;
        engine::Sprite* front = nullptr;
        int accepts = 0;
        int target = 0;
        int count = 0;
        engine::Vec2 dropPoint;
        engine::Vec2 dropEnd;
        engine::Vec2 burstPoint;
        BinDrop drop;
    };

    void addBin(BinId id, const char* back, const char* front, float x);
    void buildItems();
    void startHeap();
    void startTruck();
    void startConveyor();
    void startHintTour();
    void storeBeltTouch(engine::Touch* touch);
    bool accepts(const Bin& bin, const engine::Sprite* piece) const;

    engine::Sprite* _truck = nullptr;
    engine::Sprite* _truckFront = nullptr;
    engine::Sprite* _leadBelt = nullptr;
    engine::Sprite* _trailBelt = nullptr;
    std::vector<engine::Sprite*> _wheels;
    OneBased<engine::Sprite*, kItemCount> _heapItems;
    OneBased<engine::Sprite*, kItemCount> _beltItems;
    OneBased<engine::Sprite*, kItemCount> _dragItems;
    std::array<Bin, kBinCount> _bins;
    HintHand _hand;

    OneBased<int, kItemCount> _sortTags;
    // Where item n shows in the open truck.
    OneBased<engine::Vec2, kItemCount> _heapSlots;
    // The places on a belt picture, in its own coordinates.
    OneBased<engine::Vec2, kSlotCount> _beltSlots;
    int _dragIndex = 0;
    // The touch in the belts' own coordinates, where the belt copies' boxes are.
    engine::Vec2 _touchOnLead;
    engine::Vec2 _touchOnTrail;
};

#pragma once
#include <array>
#include <vector>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HandleTurn.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/NextArrow.h"
#include "Classes/levels/plants/BaggingLine.h"

namespace engine {
class Label;
class Layer;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// Map level 7, third scene: the pellet mill and the packing line, two part
// layers side by side. On the first the player pours the pot of wood powder
// into the mill's top pot and turns the mill's handle (batch after batch of
// pellets drops out into the bottom pot), then the handle on the side pipe;
// the arrow pans to the second, the packing line, where three bags are
// filled with pellets from the hopper, weighed, sealed and sent off, and
// the level ends.
class PelletsMaking3 : public LevelScene {
public:
    static constexpr int kStartPoints = 15;
    static constexpr int kHopperPellets = 50;
    // The fill of the top pot dims by this much per batch, down to kDimmest.
    static constexpr int kDimStep = 5;
    static constexpr int kDimmest = 30;

    // The mill's chores, by the value of `step` that waits for each; the
    // packing line's are BaggingLine's, from kBagToScale on.
    enum Step {
        kPotToMill = 0,    // the pot is to be dragged to the mill
        kPowderIn = 1,     // the powder is in; the mill handle's hint is due
        kHandleArmed = 2,  // the mill handle, later the side handle, is armed
        kPanned = BaggingLine::kHopperDue,
    };

    static engine::Scene* createScene();
    PelletsMaking3();

    // The pellet plant's packing line.
    static BaggingLine::Values PackingValues();
    // And the pictures of its packing layer.
    static BaggingLine::Look PackingLook();

    void SetHand();
    void ToolComplet();
    void GenratsPellats();
    void MoveToNext();

    int step() const { return _step; }
    bool holdsPot() const { return _holdsPot; }
    const BaggingLine& line() const { return _line; }
    engine::Layer* millLayer() const { return _millLayer; }
    engine::Layer* packLayer() const { return _packLayer; }
    engine::Sprite* pot() const { return _pot; }
    engine::Sprite* potShadow() const { return _potShadow; }
    engine::Sprite* potFront() const { return _potFront; }
    engine::Sprite* powder() const { return _powder; }
    engine::Sprite* pourStream() const { return _pourStream; }
    engine::Sprite* topPotFill() const { return _topPotFill; }
    engine::Sprite* millRing() const { return _millRing.sprite(); }
    engine::Sprite* millHandle() const { return _millTurn.sprite(); }
    engine::Sprite* sideHandle() const { return _sideTurn.sprite(); }
    engine::Sprite* hopperHandle() const { return _nodes.hopperHandle; }
    engine::Sprite* fillHandle() const { return _nodes.fillHandle; }
    engine::Sprite* sealerLever() const { return _nodes.sealerLever; }
    engine::Label* weightLabel() const { return _nodes.weightLabel; }
    engine::Sprite* packRing() const { return _packRing.sprite(); }
    engine::Sprite* hand() const { return _hand.sprite(); }
    engine::Sprite* nextArrow() const { return _arrow.sprite(); }
    const std::array<engine::Vec2, kStartPoints>& startPoints() const { return _startPoints; }
    // Where the pellets of the latest batch set out from, in their order.
    const std::vector<engine::Vec2>& lastBatch() const { return _lastBatch; }
    int batches() const { return _batches; }

protected:
    void BuildLevel() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    void buildMill();
    void buildPacking();
    void buildHopperPellets();
    void pour();
    void releasePot();
    bool tapControl();
    void turnSideHandle();
    void dropPellet(engine::Sprite* pellet, bool last);
    void leaveMill();

    int _step = kPotToMill;
    bool _holdsPot = false;
    // Set once the mill layer has left the screen: no batch comes after.
    bool _millGone = false;
    int _batches = 0;
    std::array<engine::Vec2, kStartPoints> _startPoints{};
    std::array<int, kStartPoints> _startOrder{};
    std::vector<engine::Vec2> _lastBatch;

    engine::Sprite* _background = nullptr;
    engine::Layer* _millLayer = nullptr;
    engine::Layer* _packLayer = nullptr;
    engine::Sprite* _topPotFill = nullptr;
    engine::Sprite* _potShadow = nullptr;
    engine::Sprite* _pot = nullptr;
    engine::Sprite* _pourStream = nullptr;
    engine::Sprite* _powder = nullptr;
    engine::Sprite* _potFront = nullptr;

    HandleTurn _millTurn;
    HandleTurn _sideTurn;
    DropMarker _millRing;
    DropMarker _packRing;
    HintHand _hand;
    NextArrow _arrow;
    BaggingLine::Nodes _nodes;
    BaggingLine _line;
};

#pragma once
#include <array>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/NextArrow.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/plants/BaggingLine.h"

namespace engine {
class Label;
class Layer;
class Scene;
class Sprite;
}  // namespace engine

// Map level 6, second scene: the composting line and the bagging line, two
// part layers side by side. On the first the player starts the motor (a
// compost piece rides the conveyor into the pot every 3 s), lights the stove
// and opens the steam pipe; the arrow pans to the second, where three bags
// are filled, weighed, sealed and sent off, and the level ends.
class CompostMakingPlant2 : public LevelScene {
public:
    static constexpr int kPieces = 10;

    // The composting line's chores, by the value of `step` that waits for
    // each; the bagging line's follow from BaggingLine::kHopperDue.
    enum Step {
        kMotorHintDue = 0,
        kMotorArmed = 1,
        kStoveArmed = 2,
        kPipeArmed = 3,
        kSteamDown = 4,
    };

    static engine::Scene* createScene();
    CompostMakingPlant2();

    // The compost plant's bagging line.
    static BaggingLine::Values PackingValues();
    // And the pictures of its packing layer.
    static BaggingLine::Look PackingLook();

    void SetHannd();
    void ToolComplet();
    void JanretCompos(float elapsed);
    void MoveToNext();

    int step() const { return _step; }
    const BaggingLine& line() const { return _line; }
    engine::Layer* lineLayer() const { return _lineLayer; }
    engine::Layer* packLayer() const { return _packLayer; }
    engine::Sprite* motorSwitch() const { return _motorSwitch; }
    engine::Sprite* stoveSwitch() const { return _stoveSwitch; }
    engine::Sprite* pipeHandle() const { return _pipeHandle; }
    engine::Sprite* hopperHandle() const { return _nodes.hopperHandle; }
    engine::Sprite* fillHandle() const { return _nodes.fillHandle; }
    engine::Sprite* sealerLever() const { return _nodes.sealerLever; }
    engine::Label* weightLabel() const { return _nodes.weightLabel; }
    engine::Sprite* packRing() const { return _packRing.sprite(); }
    engine::Sprite* hand() const { return _hand.sprite(); }
    engine::Sprite* nextArrow() const { return _arrow.sprite(); }
    unsigned motorLoopId() const { return _motorLoopId; }

protected:
    // A compost plant whose bagging line runs on another table.
    explicit CompostMakingPlant2(const BaggingLine::Values& packing);

    void BuildLevel() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    void buildLine();
    void buildSteamPipe();
    bool tapControl(engine::Vec2 point);
    void startMotor();
    void lightStove();
    void openPipe();

    int _step = kMotorHintDue;
    unsigned _motorLoopId = 0;

    engine::Layer* _lineLayer = nullptr;
    engine::Layer* _packLayer = nullptr;
    std::array<engine::Sprite*, kPieces> _compostPile{};
    std::array<engine::Sprite*, kPieces> _beltRollers{};
    engine::Sprite* _rollerAnim = nullptr;
    engine::Sprite* _motorSwitch = nullptr;
    engine::Sprite* _stoveHeat = nullptr;
    engine::Sprite* _stoveSwitch = nullptr;
    engine::Sprite* _linkPipe = nullptr;
    engine::Sprite* _steamNozzle = nullptr;
    engine::Sprite* _pipePart = nullptr;
    engine::Sprite* _pipeHandle = nullptr;

    HintHand _hand;
    DropMarker _packRing;
    NextArrow _arrow;
    BaggingLine::Nodes _nodes;
    BaggingLine::Values _packing;
    BaggingLine _line;
};

#pragma once
#include <array>

#include "Classes/levels/first_five/HandleTurn.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/NextArrow.h"
#include "Classes/levels/first_five/OneBased.h"

namespace engine {
class Layer;
class Node;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// Map level 8, second scene: the bottling line. In the machine room the
// player turns a handle, presses the two motor switches and turns another
// handle; the arrow brings up the conveyor, which carries two bottles in
// turn under the pipe, stopping for each: the pipe's handle opens (the
// bottle fills) and closes (it rides off and the next one comes). A second
// run brings both bottles back and caps them, and the level ends as the last
// one has ridden off.
class FeulMakingPlat_2 : public LevelScene {
public:
    static constexpr int kGears = 15;
    static constexpr int kBottles = 2;

    // What the scene waits for, by step.
    enum Step {
        kHandleA = 0,
        kMotorA = 1,
        kMotorB = 2,
        kHandleB = 3,
        kFill = 4,
        kFillClose = 5,
        kCap = 6,
        kCapClose = 7,
        // The last bottle of the second run rides off; its stop ends the level.
        kLastRide = 20,
    };

    struct Bottle {
        engine::Sprite* back = nullptr;
        engine::Sprite* front = nullptr;
        engine::Sprite* cap = nullptr;  // a child of the back
    };

    static engine::Scene* createScene();
    FeulMakingPlat_2();

    void SetHand();
    void ToolComplet();
    void MoveToNext();
    // With a bottle waiting, starts the conveyor again; otherwise stops it
    // and acts on why it stopped (a bottle at the pipe, a run over, the end).
    void StopRolling();

    int step() const { return _step; }
    bool bottleWaiting() const { return _bottleWaiting; }
    unsigned loopSoundId() const { return _loopSoundId; }
    engine::Layer* conveyorLayer() const { return _conveyorLayer; }
    engine::Sprite* handleA() const { return _handleA.sprite(); }
    engine::Sprite* handleB() const { return _handleB.sprite(); }
    engine::Sprite* motorA() const { return _motorA; }
    engine::Sprite* motorB() const { return _motorB; }
    engine::Sprite* beltA() const { return _beltA; }
    engine::Sprite* beltB() const { return _beltB; }
    const std::array<engine::Sprite*, kGears>& gears() const { return _gears; }
    // Bottle n, 1 or 2; an empty bottle for any other number.
    const Bottle& bottle(int n) const { return _bottles[n]; }
    engine::Sprite* fuelStream() const { return _fuelStream; }
    engine::Sprite* capStream() const { return _capStream; }
    engine::Sprite* pipeHandleA() const { return _pipeHandleA; }
    engine::Sprite* pipeHandleB() const { return _pipeHandleB; }
    engine::Sprite* hand() const { return _hand.sprite(); }
    engine::Sprite* nextArrow() const { return _arrow.sprite(); }

protected:
    void BuildLevel() override;
    void TouchEnded(engine::Touch* touch) override;

private:
    void buildConveyor();
    bool tapTarget();
    void pressMotor(engine::Sprite* motor, bool changesHum);
    void tapPipe(engine::Sprite* handle, bool capping);
    void openPipe(engine::Sprite* handle, bool capping);
    void closePipe(engine::Sprite* handle, bool capping);
    void startBelts();
    void ride(engine::Node* part, float toX, float wait, bool hide, bool stopsConveyor);
    void showAfterRide(engine::Node* node);
    void pauseConveyor(bool paused);

    int _step = kHandleA;
    unsigned _loopSoundId = 0;
    bool _bottleWaiting = false;

    engine::Layer* _conveyorLayer = nullptr;
    HandleTurn _handleA;
    HandleTurn _handleB;
    engine::Sprite* _motorA = nullptr;
    engine::Sprite* _motorB = nullptr;
    engine::Sprite* _beltA = nullptr;
    engine::Sprite* _beltB = nullptr;
    std::array<engine::Sprite*, kGears> _gears{};
    OneBased<Bottle, kBottles> _bottles;
    engine::Sprite* _fuelStream = nullptr;
    engine::Sprite* _capStream = nullptr;
    engine::Sprite* _pipeHandleA = nullptr;
    engine::Sprite* _pipeHandleB = nullptr;
    HintHand _hand;
    NextArrow _arrow;
};

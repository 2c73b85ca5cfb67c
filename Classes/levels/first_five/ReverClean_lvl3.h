#pragma once
#include <array>

#include "Classes/levels/first_five/BinDrop.h"
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HandleTurn.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/first_five/TouchProbe.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// Map level 4: the polluted river. A truck dumps its waste into the water;
// the player bins the waste already afloat, nets the other nineteen into the bin,
// closes the two valves that pour dirty water, and taps the water to build a
// filter in a scene pushed over this one. Back from it, the river is clean.
class ReverClean_lvl3 : public LevelScene {
public:
    static constexpr int kWastes = 20;
    static constexpr int kNetWastes = kWastes - 1;

    // The chores, in order.
    enum Phase { kTruck, kFirstWaste, kNet, kRightValve, kLeftValve, kWater, kFinished };
    // What the finger holds: nothing, waste 1, a netted waste (its number,
    // 2 to 20) or the empty net.
    static constexpr int kHoldsNothing = 0;
    static constexpr int kHoldsFirstWaste = 1;
    static constexpr int kHoldsEmptyNet = 30;

    static engine::Scene* createScene();
    ReverClean_lvl3();

    void RemovTruck();
    void SetHand();
    void ToolComplet();
    void setFish();

    int riverPhase() const { return _riverPhase; }
    int dragState() const { return _dragState; }
    int netCount() const { return _netDrop.count(); }
    // By waste number, 1 to 20.
    engine::Sprite* riverWaste(int n) const { return _riverWastes[n]; }
    engine::Vec2 riverSlot(int n) const;
    engine::Sprite* netBack() const { return _netBack; }
    engine::Sprite* netFront() const { return _netFront; }
    engine::Sprite* hand() const { return _hand.sprite(); }
    engine::Sprite* dropMarker() const { return _marker.sprite(); }
    engine::Sprite* water() const { return _riverWater; }
    engine::Sprite* valve(bool left) const { return left ? _leftValve : _rightValve; }

protected:
    void BuildLevel() override;
    void AfterIntro() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    void buildScenery();
    void buildFish();
    void buildTruckAndWastes();
    void buildNet();

    void showWasteHint();
    void catchWithNet(int n);
    void dropFirstWaste();
    void emptyNet();
    void putNetBack();
    bool tapChore(engine::Vec2 point);
    void closeValve(HandleTurn& valve, engine::Sprite* bubbles, engine::Sprite* stream);
    void finish();

    int _riverPhase = kTruck;
    int _dragState = kHoldsNothing;
    bool _netLoaded = false;
    std::array<int, kWastes> _hintOrder{};
    int _hintWaste = 0;

    // By waste number.
    OneBased<engine::Sprite*, kWastes> _riverWastes;
    OneBased<engine::Sprite*, kWastes> _truckWastes;

    engine::Sprite* _riverTruck = nullptr;
    engine::Sprite* _riverTruckFront = nullptr;
    engine::Sprite* _riverBin = nullptr;
    engine::Sprite* _netBack = nullptr;
    engine::Sprite* _netFront = nullptr;
    engine::Sprite* _leftValve = nullptr;
    engine::Sprite* _rightValve = nullptr;
    engine::Sprite* _leftStream = nullptr;
    engine::Sprite* _rightStream = nullptr;
    engine::Sprite* _leftBubbles = nullptr;
    engine::Sprite* _rightBubbles = nullptr;
    engine::Sprite* _riverWater = nullptr;
    engine::Sprite* _waterDirt = nullptr;
    std::array<engine::Sprite*, 5> _swimFish{};
    engine::Sprite* _basketBack = nullptr;
    engine::Sprite* _basketWater = nullptr;
    engine::Sprite* _basketFront = nullptr;
    std::array<engine::Sprite*, 5> _basketFish{};

    HintHand _hand;
    DropMarker _marker;
    TouchProbe _probe;
    HandleTurn _leftTurn;
    HandleTurn _rightTurn;
    BinDrop _firstDrop;
    BinDrop _netDrop;
};

#pragma once
#include <vector>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HandleTurn.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/NextArrow.h"

namespace engine {
class Layer;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// Map level 7, second scene: the dryer and the cyclone. The pot of chips is
// poured into the dryer, a match lights the fire under it, the dryer's
// switch dries the chips away and two handles are turned; the arrow pans to
// the cyclone, whose three handles, motor and quarter turn make the wood
// powder. The second arrow asks for an interstitial and goes on to the mill.
class PelletsMaking2 : public LevelScene {
public:
    static constexpr int kChips = 74;

    // What the scene waits for, in order.
    enum Step {
        kPour,
        kLight,
        kDryerSwitch,
        kHandle1,
        kHandle2,
        kHandle3,
        kHandle4,
        kMotor,
        kHandle5,
        kCyclone,
        kLeave,
    };
    // What the finger holds.
    enum DragMode { kHoldsNothing, kHoldsPot, kHoldsMatch };
    // The dryer layer's tag once the pan to the cyclone has begun.
    static constexpr int kPannedTag = 5;

    static engine::Scene* createScene();
    PelletsMaking2();

    void SetValue();
    void SetHand();
    void ToolComplet();
    void MoveToNext();

    int step() const { return _step; }
    int dragMode() const { return _dragMode; }
    unsigned loopSoundId() const { return _loopSoundId; }
    const std::vector<engine::Vec2>& potPile() const { return _potPile; }
    const std::vector<engine::Vec2>& dryerPile() const { return _dryerPile; }
    const std::vector<engine::Sprite*>& dryerChips() const { return _dryerChips; }
    const std::vector<engine::Sprite*>& potChips() const { return _potChips; }

    engine::Layer* dryerLayer() const { return _dryerLayer; }
    engine::Layer* cycloneLayer() const { return _cycloneLayer; }
    engine::Sprite* pot() const { return _pot; }
    engine::Sprite* potShadow() const { return _potShadow; }
    engine::Sprite* dryerSwitch() const { return _dryerSwitch; }
    engine::Sprite* fire() const { return _fire; }
    engine::Sprite* fireLight() const { return _fireLight; }
    engine::Sprite* matchBox() const { return _matchBox; }
    engine::Sprite* heldMatch() const { return _heldMatch; }
    engine::Sprite* handle1() const { return _handle1.sprite(); }
    engine::Sprite* handle2() const { return _handle2.sprite(); }
    engine::Sprite* handle3() const { return _handle3.sprite(); }
    engine::Sprite* handle4() const { return _handle4.sprite(); }
    engine::Sprite* handle5() const { return _handle5.sprite(); }
    engine::Sprite* motorSwitch() const { return _motorSwitch; }
    engine::Sprite* cycloneHandle() const { return _cycloneTurn.sprite(); }
    engine::Sprite* cyclone() const { return _cyclone; }
    engine::Sprite* powder() const { return _powder; }
    engine::Sprite* hand() const { return _hand.sprite(); }
    engine::Sprite* dropMarker() const { return _marker.sprite(); }
    engine::Sprite* nextArrow() const { return _arrow.sprite(); }

protected:
    void BuildLevel() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    void buildDryerLayer();
    void buildCycloneLayer();

    void rearm(float delay);
    // The handle or lever the step waits for; null for the other steps.
    HandleTurn* handleOf(int step);
    void pour();
    void releasePot();
    void light();
    void dropMatch();
    bool tapControl(engine::Vec2 point);
    void switchDryer();
    void turnHandle(HandleTurn& handle);
    void startMotor();
    void spinCyclone();

    int _step = kPour;
    int _dragMode = kHoldsNothing;
    unsigned _loopSoundId = 0;
    std::vector<engine::Vec2> _potPile;
    std::vector<engine::Vec2> _dryerPile;
    std::vector<engine::Sprite*> _dryerChips;
    std::vector<engine::Sprite*> _potChips;

    engine::Layer* _dryerLayer = nullptr;
    engine::Layer* _cycloneLayer = nullptr;
    engine::Sprite* _pot = nullptr;
    engine::Sprite* _potFront = nullptr;
    engine::Sprite* _potShadow = nullptr;
    engine::Sprite* _dryerSwitch = nullptr;
    engine::Sprite* _fire = nullptr;
    engine::Sprite* _fireLight = nullptr;
    engine::Sprite* _matchBox = nullptr;
    engine::Sprite* _heldMatch = nullptr;
    engine::Sprite* _motorSwitch = nullptr;
    engine::Sprite* _cyclone = nullptr;
    engine::Sprite* _powder = nullptr;

    HandleTurn _handle1;
    HandleTurn _handle2;
    HandleTurn _handle3;
    HandleTurn _handle4;
    HandleTurn _handle5;
    HandleTurn _cycloneTurn;
    HintHand _hand;
    DropMarker _marker;
    NextArrow _arrow;
};

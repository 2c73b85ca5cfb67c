#pragma once
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/NextArrow.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/first_five/ToolTray.h"
#include "Classes/levels/first_five/TouchProbe.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// Map level 6, first scene: the organic-compost plant. After the facts the
// player unlocks the composting machine with the key from the tray, pours in
// a bucket of mud, a bucket of water and a bucket of waste, takes the key
// out, runs the mixer and opens the side door; the arrow then leads, after
// an interstitial, to the composting line.
class CompostMakingPlant : public LevelScene {
public:
    static constexpr int kPieces = 10;

    // The tools of the tray, in its order; 0 is none.
    enum Tool { kNoTool = 0, kKey, kMudBucket, kWaterBucket, kWasteBucket };

    // The chores, by the value of `step` that waits for each.
    enum Step {
        kWaitsForKey = 0,
        kKeyIn = 1,
        kWaitsForMud = 2,
        kWaitsForWater = 3,
        kWaitsForWaste = 4,
        kWaitsForKeyOut = 5,
        kWaitsForButton = 6,
        kWaitsForSideDoor = 7,
        kWaitsForArrow = 8,
    };

    static engine::Scene* createScene();
    CompostMakingPlant();

    void Sethand();
    void ToolComplet();
    void SetZ();
    void setWastZ();
    void MoveToNext();

    int step() const { return _step; }
    int heldTool() const { return _tray.held(); }
    int pieceZIndex() const { return _pieceZIndex; }
    const ToolTray& tray() const { return _tray; }
    engine::Sprite* mudLump(int n) const { return _mudLumps[n]; }
    engine::Sprite* wastePiece(int n) const { return _wasteFall[n]; }
    engine::Sprite* machineFront() const { return _machineFront; }
    engine::Sprite* machineBack() const { return _machineBack; }
    engine::Sprite* keyhole() const { return _keyhole; }
    engine::Sprite* button() const { return _button; }
    engine::Sprite* sideDoor() const { return _sideDoor; }
    engine::Sprite* topDoor() const { return _topDoor; }
    engine::Sprite* openTopDoor() const { return _openTopDoor; }
    engine::Sprite* hand() const { return _hand.sprite(); }
    engine::Sprite* dropMarker() const { return _marker.sprite(); }
    engine::Sprite* nextArrow() const { return _arrow.sprite(); }

protected:
    void BuildLevel() override;
    void AfterIntro() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    void buildScenery();
    void buildMachine();
    void buildTray();
    void buildBucketContents();

    void putKeyIn();
    void pour(int tool);
    void fall(OneBased<engine::Sprite*, kPieces>& pieces, void (CompostMakingPlant::*lower)());
    void lowerNext(OneBased<engine::Sprite*, kPieces>& pieces);
    bool tapChore();
    void takeKeyOut();
    void runMachine();
    void openSideDoor();

    int _step = kWaitsForKey;
    int _pieceZIndex = 1;

    OneBased<engine::Sprite*, kPieces> _mudLumps;
    OneBased<engine::Sprite*, kPieces> _wasteFall;
    OneBased<engine::Sprite*, kPieces> _bucketWaste;
    engine::Sprite* _mudIn = nullptr;
    engine::Sprite* _waterIn = nullptr;
    engine::Sprite* _waterStream = nullptr;
    engine::Sprite* _machineBack = nullptr;
    engine::Sprite* _machineFront = nullptr;
    engine::Sprite* _topDoor = nullptr;
    engine::Sprite* _openTopDoor = nullptr;
    engine::Sprite* _sideDoor = nullptr;
    engine::Sprite* _keyhole = nullptr;
    engine::Sprite* _button = nullptr;

    ToolTray _tray;
    TouchProbe _probe;
    DropMarker _marker;
    HintHand _hand;
    NextArrow _arrow;
};

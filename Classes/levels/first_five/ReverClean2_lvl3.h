/*
 * Declares the filter scene, whose steps run in the fixed order of Phase. Within a step control
 * passes from SetHand() to the touch handlers, on to pour() or a pipe's opening, and then to
 * ToolComplet(), which picks the next phase.
 */
#pragma once
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HandleTurn.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/NextArrow.h"
#include "Classes/levels/first_five/TouchProbe.h"

namespace engine {
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

// The river level's second scene, pushed over the river: the player fills a
// barrel with gravel, charcoal and sand from a bucket, opens the pipe that
// runs water through them and the pipe that lets it out, and the next arrow
// leads back to the river below.
class ReverClean2_lvl3 : public LevelScene {
public:
    // The order is the order of play. Starting at 1 matters, since the pouring phases index the
    // table of pours.
    enum Phase { kGravel = 1, kCharcoal, kSand, kFirstHandle, kSecondHandle, kDone };

    static engine::Scene* createScene();
    ReverClean2_lvl3();

    // Arms the current step's control and shows its hint.
    void SetHand();
    // Ends the current step; called from the end of an action or from a timer.
    void ToolComplet();
    void MoveToNext();

    int filterPhase() const { return _filterPhase; }
    engine::Sprite* filterBucket() const { return _filterBucket; }
    engine::Sprite* firstHandle() const { return _firstHandle; }
    engine::Sprite* secondHandle() const { return _secondHandle; }
    engine::Sprite* nextArrow() const { return _arrow.sprite(); }
    engine::Sprite* dropMarker() const { return _marker.sprite(); }
    engine::Sprite* hand() const { return _hand.sprite(); }
    engine::ProgressTimer* waterLayer() const { return _waterLayer; }

protected:
    void BuildLevel() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    void buildBarrel();
    void buildBucket();
    // Needs one of the three pouring phases.
    void pour();
    void openFirstPipe();
    void openSecondPipe();
    // Shows the load and label for the next pour; the bucket must be hidden at its waiting place
    // by then.
    void bringBucketBack(engine::Sprite* load, const char* label);

    // The step being played; it changes in ToolComplet().
    int _filterPhase = kGravel;
    // True from taking the bucket until it pours or is let go.
    bool _bucketHeld = false;

    engine::Sprite* _filterBucket = nullptr;
    engine::Sprite* _bucketGravel = nullptr;
    engine::Sprite* _bucketCharcoal = nullptr;
    engine::Sprite* _bucketSand = nullptr;
    // Its picture is swapped for each new load.
    engine::Sprite* _bucketLabel = nullptr;
    engine::Sprite* _bucketShadow = nullptr;
    // The streams are hidden except while something flows.
    engine::Sprite* _gravelStream = nullptr;
    engine::Sprite* _charcoalStream = nullptr;
    engine::Sprite* _sandStream = nullptr;
    engine::Sprite* _waterStream = nullptr;
    // The layers are bars from 0 to 100, filled once each.
    engine::ProgressTimer* _gravelLayer = nullptr;
    engine::ProgressTimer* _charcoalLayer = nullptr;
    engine::ProgressTimer* _sandLayer = nullptr;
    engine::ProgressTimer* _waterLayer = nullptr;
    engine::Sprite* _firstPipe = nullptr;
    engine::Sprite* _secondPipe = nullptr;
    engine::Sprite* _firstHandle = nullptr;
    engine::Sprite* _secondHandle = nullptr;
    // The dimmer, fully clear until the arrow comes in.
    engine::Sprite* _overlay = nullptr;

    HintHand _hand;
    DropMarker _marker;
    TouchProbe _probe;
    NextArrow _arrow;
    HandleTurn _firstTurn;
    HandleTurn _secondTurn;
};

#pragma once
#include <array>
#include <vector>

#include "Classes/levels/first_five/BinDrop.h"
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/first_five/ToolTray.h"
#include "Classes/levels/first_five/TouchProbe.h"

namespace engine {
class RenderTexture;
class Scene;
class Sprite;
}  // namespace engine

// Map level 1: a dirty street. The broom sweeps the litter onto a heap that
// goes into the bin, the spray drives off the insects at the left pothole,
// soil and tar mend both potholes, and the paint roller renews the road line.
class Road_viwe : public LevelScene {
public:
    static engine::Scene* createScene();
    Road_viwe();

    // What the finger works with.
    enum Tool { kNoTool = 0, kBroom = 1, kSpray = 2, kSoil = 3, kTar = 4, kPaint = 5, kHeap = 10, kRoller = 11 };
    // Which hint SetHand shows.
    enum HandMode { kSweepHint = 0, kHeapHint = 10, kLineHint = 11 };

    static constexpr int kWasteCount = 20;
    static constexpr int kLinePointCount = 51;

    void SetHand();
    // Rewards a freshly tarred pothole or, with none pending, ends the level.
    void CheckDraw();

    int counter() const { return _roadCounter; }
    int tool() const { return _roadTool; }
    bool lineFinished() const { return _lineDone; }
    engine::Sprite* waste(int n) const { return _roadWastes[n]; }
    engine::Sprite* hand() const { return _hintHand.sprite(); }
    engine::Sprite* roller() const { return _paintRoller; }
    const engine::Vec2& linePoint(int i) const { return _linePoints[static_cast<size_t>(i)]; }

protected:
    void BuildLevel() override;
    void AfterIntro() override;
    void TouchBegan(engine::Touch*) override;
    void TouchMoved(engine::Touch*) override;
    void TouchEnded(engine::Touch*) override;

private:
    void buildStreet();
    void buildInsects();
    void buildTools();
    void buildIntro();

    void pickThumb();
    void touchRoller();
    void takeHeap();

    void moveBroom();
    void endSweep();
    void moveHeap();
    void moveSpray();
    void moveSoil();
    void landSoil(engine::Sprite* fill);
    void moveTar();
    void pour(engine::Sprite* patch, engine::Vec2 canSpot, engine::Vec2 streamSpot, bool streamShows,
              const std::vector<engine::Sprite*>& hole);
    void moveRoller();
    void paintTo(int j);
    void finishLine();
    void releaseTool();
    void releaseHeap();
    void releaseRoller();

    void armThumb(int n, float delay);
    void pulseRoller();

    int _roadCounter = 0;
    int _roadTool = kNoTool;
    int _roadHandMode = kSweepHint;
    std::array<int, kWasteCount> _roadHintOrder{};
    int _roadHintWaste = 0;
    int _heldWaste = 0;
    int _lastLinePoint = 0;
    int _dotsCounted = 0;
    bool _paintLoopOn = false;
    // Once the line is painted the roller is done with: the cart drives off
    // and the level's end is on its way.
    bool _lineDone = false;

    // By litter number.
    OneBased<engine::Sprite*, kWasteCount> _roadWastes;
    OneBased<engine::Vec2, kWasteCount> _wasteSpots;
    std::vector<engine::Vec2> _linePoints;
    std::vector<engine::Sprite*> _lineDots;

    ToolTray _tray;
    TouchProbe _roadProbe;
    HintHand _hintHand;
    DropMarker _heapMarker, _binMarker, _swarmMarker, _potholeMarker;
    BinDrop _heapDrop;
    BinDrop _binDrop;

    engine::Sprite* _roadBackground = nullptr;
    engine::Sprite* _oldLine = nullptr;
    engine::Sprite* _newLine = nullptr;
    engine::RenderTexture* _lineCanvas = nullptr;
    engine::Sprite* _rightPothole = nullptr;
    engine::Sprite* _rightFill = nullptr;
    engine::Sprite* _rightPatch = nullptr;
    engine::Sprite* _leftPothole = nullptr;
    engine::Sprite* _leftWater = nullptr;
    engine::Sprite* _insectSwarm1 = nullptr;
    engine::Sprite* _insectSwarm2 = nullptr;
    engine::Sprite* _insectSwarm3 = nullptr;
    engine::Sprite* _leftFill = nullptr;
    engine::Sprite* _leftPatch = nullptr;
    engine::Sprite* _binBack = nullptr;
    engine::Sprite* _binFront = nullptr;
    engine::Sprite* _sprayMist = nullptr;
    engine::Sprite* _tarStream = nullptr;
    engine::Sprite* _paintCartBack = nullptr;
    engine::Sprite* _paintRoller = nullptr;
    engine::Sprite* _paintCartFront = nullptr;
};

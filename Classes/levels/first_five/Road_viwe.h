#pragma once
#include <array>
#include <vector>

#include "levels/first_five/BinDrop.h"
#include "levels/first_five/DropMarker.h"
#include "levels/first_five/HintHand.h"
#include "levels/first_five/LevelScene.h"
#include "levels/first_five/OneBased.h"
#include "levels/first_five/ToolTray.h"
#include "levels/first_five/TouchProbe.h"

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

    int counter() const { return roadCounter; }
    int tool() const { return roadTool; }
    bool lineFinished() const { return lineDone; }
    engine::Sprite* waste(int n) const { return roadWastes[n]; }
    engine::Sprite* hand() const { return hintHand.sprite(); }
    engine::Sprite* roller() const { return paintRoller; }
    const engine::Vec2& linePoint(int i) const { return linePoints[static_cast<size_t>(i)]; }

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

    int roadCounter = 0;
    int roadTool = kNoTool;
    int roadHandMode = kSweepHint;
    std::array<int, kWasteCount> roadHintOrder{};
    int roadHintWaste = 0;
    int heldWaste = 0;
    int lastLinePoint = 0;
    int dotsCounted = 0;
    bool paintLoopOn = false;
    // Once the line is painted the roller is done with: the cart drives off
    // and the level's end is on its way.
    bool lineDone = false;

    // By litter number.
    OneBased<engine::Sprite*, kWasteCount> roadWastes;
    OneBased<engine::Vec2, kWasteCount> wasteSpots;
    std::vector<engine::Vec2> linePoints;
    std::vector<engine::Sprite*> lineDots;

    ToolTray tray;
    TouchProbe roadProbe;
    HintHand hintHand;
    DropMarker heapMarker, binMarker, swarmMarker, potholeMarker;
    BinDrop heapDrop;
    BinDrop binDrop;

    engine::Sprite* roadBackground = nullptr;
    engine::Sprite* oldLine = nullptr;
    engine::Sprite* newLine = nullptr;
    engine::RenderTexture* lineCanvas = nullptr;
    engine::Sprite* rightPothole = nullptr;
    engine::Sprite* rightFill = nullptr;
    engine::Sprite* rightPatch = nullptr;
    engine::Sprite* leftPothole = nullptr;
    engine::Sprite* leftWater = nullptr;
    engine::Sprite* insectSwarm1 = nullptr;
    engine::Sprite* insectSwarm2 = nullptr;
    engine::Sprite* insectSwarm3 = nullptr;
    engine::Sprite* leftFill = nullptr;
    engine::Sprite* leftPatch = nullptr;
    engine::Sprite* binBack = nullptr;
    engine::Sprite* binFront = nullptr;
    engine::Sprite* sprayMist = nullptr;
    engine::Sprite* tarStream = nullptr;
    engine::Sprite* paintCartBack = nullptr;
    engine::Sprite* paintRoller = nullptr;
    engine::Sprite* paintCartFront = nullptr;
};

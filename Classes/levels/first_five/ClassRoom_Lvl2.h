#pragma once
#include <array>
#include <string>
#include <vector>

#include "Classes/CCMask.h"
#include "Classes/levels/first_five/BinDrop.h"
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/first_five/RubClean.h"
#include "Classes/levels/first_five/ToolTray.h"
#include "Classes/levels/first_five/TouchProbe.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Layer;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace engine

// Map level 2: tidying the classroom. Waste into the dustbin, the chair set
// upright, toys into their box, five tools that clean webs, stains, puddles
// and the board, chalk on the board, and the wall clock's glass put back
// together.
class ClassRoom_Lvl2 : public LevelScene {
public:
    enum Phase { kWaste = 1, kChair, kToys, kTools, kBoard, kPuzzle, kClosing, kFinish = 20 };
    static constexpr int kWasteCount = 15;
    static constexpr int kToyCount = 5;
    static constexpr int kGlassCount = 8;

    static engine::Scene* createScene();
    ClassRoom_Lvl2();

    void ObjectPosition();
    void SetHand();
    void CheckIdel();
    // Picks the item the idle hint shows; false when none is left to show.
    bool GetRandum();
    void ToolComplet();
    void ProcessComplet();
    void SetPuzulThumb();
    void VacumClener();
    void Reset() {}
    void ToyActions();

    int phase() const { return _phase; }
    engine::Sprite* hintHand() const { return _hand.sprite(); }
    engine::Sprite* demoHand() const { return _demoHand; }
    engine::RenderTexture* board() const { return _boardTexture; }
    CCMask* boardMask() const { return _boardMask.get(); }
    engine::Layer* puzzle() const { return _puzzle; }
    const ToolTray& tray() const { return _tray; }
    // The rubbing of tool 1 to 5, with its targets.
    const RubClean& rubClean(int tool) const { return _rubs[tool]; }

protected:
    void BuildLevel() override;
    void AfterIntro() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    void buildRoom();
    void buildBoard();
    void buildItems();
    void buildTools();
    void buildPuzzle();
    void buildIntro();
    void buildDemoHand();

    void pickWaste();
    void moveWaste();
    void dropWasteAway();
    void tapChair();
    void pickToy();
    void moveToy();
    void dropToyAway();
    void pickTool();
    void moveTool();
    void releaseTool();
    void finishTool();
    void finishDuster();
    void pickOnBoard();
    void drawOnBoard(engine::Touch* touch);
    void leaveBoard();
    void pickGlass();
    void moveGlass();
    void dropGlassAway();

    void restartIdle();
    void stopIdle();
    void rearmHand(float delay);
    void showWasteHint();
    void showToyHint();
    // A trail of stamps one unit apart from the touch back towards where it
    // was; each moves `follower` to its place.
    void stampTrail(engine::Touch* touch, engine::Sprite* follower, bool erase);
    RubClean& rubOf(int tool) { return _rubs[tool]; }

    int _phase = 0;
    int _selected = 0;
    int _savedZ = 0;
    int _stepCounter = 0;
    int _puzzleHalf = 0;
    int _idleTicks = 0;
    int _hintIndex = 0;
    float _handPathTime = 0;

    OneBased<std::string, kToyCount> _toyNames;
    // Tool 1's thumbnail and in-use picture, then tool 2's, and so on.
    std::vector<std::string> _toolNames;
    OneBased<engine::Vec2, kWasteCount> _wasteHomes;
    OneBased<engine::Vec2, kToyCount> _toyHomes;
    // Where toys 1 to 3 come to rest in the box.
    OneBased<engine::Vec2, 3> _toySlots;

    engine::Sprite* _background = nullptr;
    engine::RefPtr<engine::Sprite> _boardMaskPicture;
    engine::RenderTexture* _boardTexture = nullptr;
    engine::RefPtr<CCMask> _boardMask;
    engine::Sprite* _chair = nullptr;
    engine::Sprite* _scribble = nullptr;
    engine::Sprite* _clock = nullptr;
    engine::Sprite* _chalkShadow = nullptr;
    engine::Sprite* _chalk = nullptr;
    engine::Sprite* _duster = nullptr;
    engine::Sprite* _binBack = nullptr;
    engine::Sprite* _binFront = nullptr;
    engine::Sprite* _toyBoxBack = nullptr;
    engine::Sprite* _toyBoxFront = nullptr;
    engine::Sprite* _demoHand = nullptr;
    engine::Sprite* _trayPanel = nullptr;

    std::array<engine::Sprite*, 6> _dirt{};
    std::array<DropMarker, 6> _dirtMarkers;
    std::array<engine::Sprite*, 3> _puddles{};
    std::array<DropMarker, 3> _puddleMarkers;
    std::array<engine::Sprite*, 3> _webs{};
    std::array<DropMarker, 3> _webMarkers;
    DropMarker _boardMarker;
    DropMarker _binMarker;
    OneBased<engine::Sprite*, kToyCount> _toys;
    OneBased<engine::Sprite*, kWasteCount> _wastes;

    HintHand _hand;
    TouchProbe _probe;
    ToolTray _tray;
    BinDrop _bin;
    // Tools 1 to 5 in tray order; the board duster of phase 5 shares the
    // duster's sound, the chalk has its own.
    OneBased<RubClean, 5> _rubs;
    RubClean _chalkSound;

    engine::Layer* _puzzle = nullptr;
    engine::Sprite* _puzzleDimmer = nullptr;
    engine::Sprite* _bigClock = nullptr;
    engine::Sprite* _brokenGlass = nullptr;
    OneBased<engine::Sprite*, kGlassCount> _glassShadows;
    OneBased<engine::Sprite*, kGlassCount> _glassPieces;
    OneBased<engine::Sprite*, kGlassCount> _glassThumbs;
};

/*
 * Declares a level scene that keeps its progress in plain members and lets callers read much of it
 * through const accessors. BuildLevel, AfterIntro and the three touch overrides are the entries
 * from LevelScene, and the private steps are split by task: puzzle, cars, tools, planting. Sprites
 * are kept as raw pointers, while the tool in hand is asked of the ToolTray. Numbered sprites sit
 * in OneBased lists and count from 1, but paired scenery is indexed by Side from 0, so the two
 * kinds of index must not be mixed.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/first_five/ToolTray.h"
#include "Classes/levels/first_five/TouchProbe.h"

namespace engine {
// Only pointers to these types appear below, so declarations are enough; a caller that uses a
// returned sprite needs its full header. Vec2 is held by value and must come complete through the
// includes above.
class Layer;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine

// Map level 3: clearing the air. The factory gets a filter from a
// 13-piece puzzle, the smoking cars are tapped off the road for a bus, then
// the can, the shovel and the sapling green the ground and plant a tree at
// each lower corner.
class AriPollution_lvl4 : public LevelScene {
public:
    static constexpr int kPieces = 13;
    static constexpr int kTraySlots = 6;
    static constexpr int kCars = 8;
    static constexpr int kPlants = 3;
    // The tray's tools, in toolInHand's numbering.
    static constexpr int kCan = 1;
    static constexpr int kShovel = 2;
    static constexpr int kSapling = 3;
    // The values are used directly as indices into the two-entry arrays of mounds, pits, patches
    // and trees, so they must stay 0 and 1.
    enum Side { kLeft = 0, kRight = 1 };

    static engine::Scene* createScene();
    static AriPollution_lvl4* create();

    AriPollution_lvl4();

    void SetHand();
    void ToolComplet();
    void PuzzolComplet();
    void Tree_Groth(float dt);

    int phase() const { return _phase; }
    // A plain std::array, so its index runs from 0 to 12, unlike piece(n), which counts from 1.
    const std::array<int, kPieces>& pieceOrder() const { return _pieceOrder; }
    int heldPiece() const { return _heldPiece; }
    int doneCount() const { return _doneCount; }
    int stage() const { return _stage; }
    int stepCounter() const { return _stepCounter; }
    // Read from the tray at each call, so there is no second copy here to keep in step.
    int toolInHand() const { return _tray.held(); }

    // The accessors are const but hand out non-const pointers: a caller can still move or change
    // the sprite behind them.
    engine::Layer* puzzleLayer() const { return _puzzle; }
    // Pieces, their thumbnails and shadows, cars and plants, from 1.
    engine::Sprite* piece(int n) const { return _pieces[n]; }
    engine::Sprite* pieceThumb(int n) const { return _pieceThumbs[n]; }
    engine::Sprite* shadow(int n) const { return _shadows[n]; }
    engine::Sprite* fullPicture() const { return _fullPicture; }
    engine::Sprite* backdrop() const { return _backdrop; }
    engine::Sprite* filter() const { return _filter; }
    engine::Sprite* ringMarker() const { return _ring.sprite(); }
    engine::Sprite* hand() const { return _hand.sprite(); }
    engine::Sprite* car(int n) const { return _cars[n]; }
    engine::Sprite* bus() const { return _bus; }
    engine::Sprite* firstGrass() const { return _grass1; }
    engine::Sprite* secondGrass() const { return _grass2; }
    engine::Sprite* plant(int n) const { return _plants[n]; }
    // Indexes a std::array without a bounds check, so only kLeft and kRight are valid.
    engine::Sprite* pit(Side s) const { return _pits[s]; }
    engine::Sprite* mound(Side s) const { return _mounds[s]; }
    engine::Sprite* tree(Side s) const { return _trees[s]; }
    engine::Sprite* soilPatch(Side s) const { return _patches[s]; }
    engine::Sprite* probe() const { return _probe.sprite(); }
    const ToolTray& tray() const { return _tray; }

protected:
    void BuildLevel() override;
    void AfterIntro() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    void buildPuzzle();
    void shufflePieces();
    void offerPiece(int n, engine::Vec2 slot);
    void buildCars();
    void buildBus();
    void buildTools();

    bool pickPiece();
    bool closePuzzle();
    bool tapCar();
    bool pickTool();
    void dragPiece();
    void placePiece(int n);
    void workTool();
    void waterGrass();
    void digOrFill();
    void shovelStroke(Side side, bool dig);
    void plantSapling();
    bool tapFactory();
    void releasePiece();
    void releaseTool();

    void growPlant(int n);
    void growTree(Side side);
    void carsLeave();
    // The can is spent for the last time: no tool follows it.
    void lastCanHome();
    void stopShower();
    bool canTipped() const;
    engine::Vec2 canProbeOffset() const;

    int _phase = 0;
    // Holds thirteen zeros from construction until it is filled.
    std::array<int, kPieces> _pieceOrder{};
    int _stepCounter = 0;
    int _heldPiece = 0;
    int _doneCount = 0;
    int _stage = 0;
    unsigned _showerId = 0;
    engine::Vec2 _puzzlePoint;
    // Has kTraySlots entries, fewer than the kPieces pieces, and is indexed from 0 to 5.
    std::array<engine::Vec2, kTraySlots> _traySlots{};
    std::vector<std::string> _toolImages;

    // The single pointers from here on start as null. The class declares no destructor, so
    // destroying it does not delete what they point to.
    engine::Layer* _puzzle = nullptr;
    engine::Sprite* _backdrop = nullptr;
    OneBased<engine::Sprite*, kPieces> _pieceThumbs;
    OneBased<engine::Sprite*, kPieces> _shadows;
    OneBased<engine::Sprite*, kPieces> _pieces;
    engine::Sprite* _fullPicture = nullptr;

    engine::Sprite* _background = nullptr;
    engine::Sprite* _grass1 = nullptr;
    engine::Sprite* _grass2 = nullptr;
    engine::ParticleSystem* _smoke = nullptr;
    engine::Sprite* _filter = nullptr;
    OneBased<engine::Sprite*, kPlants> _plants;
    OneBased<engine::Sprite*, kCars> _cars;
    // The outer index is the car's number from 1, the inner one picks its wheel, 0 or 1.
    OneBased<std::array<engine::Sprite*, 2>, kCars> _carWheels;
    OneBased<engine::Sprite*, kCars> _carSmoke;
    engine::Sprite* _bus = nullptr;
    std::array<engine::Sprite*, 2> _busWheels{};
    engine::Sprite* _toolPanel = nullptr;
    engine::Sprite* _waterStream = nullptr;
    std::array<engine::Sprite*, 2> _mounds{};
    std::array<engine::Sprite*, 2> _pits{};
    std::array<engine::Sprite*, 2> _patches{};
    std::array<engine::Sprite*, 2> _trees{};

    ToolTray _tray;
    HintHand _hand;
    DropMarker _ring;
    TouchProbe _probe;
};

#pragma once
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/places/PlaceScene.h"
#include "engine/ui/ListView.h"

namespace engine {
class ParticleSystem;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

// Map level 11: a swimming pool. Seven pieces of waste go into the bin; the
// net fishes out the six floating toys, one per swing; a tap on the drain
// lets the dirty water out; the mop scrubs the empty floor; the hammer
// cracks the three old tiles, the chisel chips them away with the big
// crack, the gum tool spreads glue and three new tiles are laid on their
// places; the pipe fills the pool again. Then a list of decorations slides
// in, and from the fifth one that lands in the pool the level is finished.
class SwmmingPoolViwe : public PlaceScene {
public:
    static engine::Scene* createScene();
    SwmmingPoolViwe();

    // The mode while each is held; the new tiles are the level's own.
    enum Tool { kNet = 2, kMop = 3, kHammer = 4, kChisel = 5, kGumTool = 6, kTile = 7, kPipe = 8 };

    static constexpr int kLitterCount = 13;
    // Items 1 to 6 float and are fished out; 7 to 13 go into the bin.
    static constexpr int kFloatingCount = 6;
    static constexpr int kBinnedCount = kLitterCount - kFloatingCount;
    static constexpr int kMopProbeCount = 10;
    static constexpr int kTileCount = 3;
    static constexpr int kDecorationCount = 8;
    // The arrival that finishes the level.
    static constexpr int kFinishingArrival = 5;
    static constexpr int kFirstDecorationTag = 101;

    // The per-tool table, in the order of use.
    static std::vector<ToolSlideIn::Tool> ToolTable();

    // A StepBurst at the centre of the screen: the end of most chores.
    void SetPartical();
    // Five seconds into the refill: the pipe goes and the decoration list
    // comes in.
    void WaterPipeGO();
    // A star trail has reached decoration tag - 100.
    void SetScroll(int tag);
    // The decoration list's listener: a selection that ends on one of its
    // items sends a star trail to that item's decoration.
    void DecorationChosen(engine::Ref* sender, engine::ListView::EventType type);

    int nettedCount() const { return _nettedCount; }
    int crackCount() const { return _crackCount; }
    int heldTile() const { return _heldTile; }
    int placedTiles() const { return _placedTiles; }
    int decorationCount() const { return _decorationCount; }
    unsigned rubSoundId() const { return _rubSoundId; }

    // Item n of 1 to 13, as the level numbers them.
    engine::Sprite* litterItem(int n) const { return _items[n]; }
    engine::Sprite* caughtItem(int n) const { return _caught[n]; }
    engine::Sprite* binBack() const { return _binBack; }
    engine::Sprite* binFront() const { return _binFront; }
    const DropMarker& binMarker() const { return _binMarker; }
    engine::Sprite* dirt() const { return _dirt; }
    engine::Sprite* drainTap() const { return _tap; }
    engine::Sprite* tapBase() const { return _tapBase; }
    engine::Sprite* cleanWater() const { return _cleanWater; }
    engine::Sprite* dirtyWater() const { return _dirtyWater; }
    engine::Sprite* mopProbe(int n) const { return _mopProbes[n]; }
    engine::Sprite* floorProbe(int n) const { return _floorProbes[n]; }
    engine::Sprite* bareFloor() const { return _bareFloor; }
    engine::Sprite* oldTile(int n) const { return _oldTiles[n]; }
    engine::Sprite* bigCrack() const { return _bigCrack; }
    engine::Sprite* crack(int n) const { return _cracks[n]; }
    const DropMarker& placeMarker(int n) const { return _placeMarkers[n]; }
    engine::Sprite* glue() const { return _glue; }
    engine::Sprite* newTile(int n) const { return _newTiles[n]; }
    engine::ParticleSystem* chipDust() const { return _chipDust; }
    engine::ParticleSystem* waterJet() const { return _jet; }
    engine::Sprite* hintHand() const { return _hintHand.sprite(); }
    engine::Sprite* sidePanel() const { return _sidePanel; }
    engine::ListView* decorationList() const { return _list; }
    engine::Sprite* decoration(int n) const { return _decorations[n]; }

protected:
    void BuildLevel() override;
    void LitterDropped(int) override;
    void LitterBinned() override;
    void ToolPicked(int mode) override;
    void ToolReleased(int mode) override;
    void GroupDone(int mode) override;
    void MoveOwn(int mode) override;
    void PickOwn() override;
    void ReleaseOwn(int mode) override;

private:
    void buildPool();
    void buildLitter();
    void buildFloor();
    void buildTools();
    void buildDecorations();
    void buildMarkers();

    void moveNet();
    void moveMop();
    void moveHammer();
    void moveChisel();
    void moveGumTool();
    void moveTile();
    void movePipe();
    // The pool's tools share one looping sound, flagged on a sprite's tag.
    void startLoop(engine::Node* flag, int tag, const char* sound);
    void stopLoop();
    void Drain();

    engine::Sprite* _binBack = nullptr;
    engine::Sprite* _binFront = nullptr;
    engine::Sprite* _dirt = nullptr;
    engine::Sprite* _tapBase = nullptr;
    engine::Sprite* _tap = nullptr;
    engine::Sprite* _cleanWater = nullptr;
    engine::Sprite* _dirtyWater = nullptr;
    OneBased<engine::Sprite*, kLitterCount> _items;
    OneBased<engine::Sprite*, kTileCount> _floorProbes;
    engine::Sprite* _bareFloor = nullptr;
    OneBased<engine::Sprite*, kTileCount> _oldTiles;
    engine::Sprite* _bigCrack = nullptr;
    OneBased<engine::Sprite*, kTileCount> _cracks;
    OneBased<engine::Sprite*, kFloatingCount> _caught;
    OneBased<engine::Sprite*, kMopProbeCount> _mopProbes;
    engine::ParticleSystem* _chipDust = nullptr;
    engine::Sprite* _glue = nullptr;
    OneBased<engine::Sprite*, kTileCount> _newTiles;
    engine::ParticleSystem* _jet = nullptr;
    engine::Sprite* _sidePanel = nullptr;
    engine::ListView* _list = nullptr;
    OneBased<engine::Sprite*, kDecorationCount> _decorations;
    DropMarker _binMarker;
    HintHand _hintHand;
    OneBased<DropMarker, kTileCount> _placeMarkers;

    int _nettedCount = 0;
    int _crackCount = 0;
    int _heldTile = 0;
    engine::Vec2 _tileHome;
    int _placedTiles = 0;
    unsigned _rubSoundId = 0;
    int _decorationCount = 0;
};

#pragma once
#include <vector>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HandleTurn.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/plants/Shredder.h"

namespace engine {
class Layer;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// Map level 8, first scene: the plastic-to-fuel plant's shredding and
// processing. Twelve pieces of plastic go into the shredder and its chips
// fly into the pot; the arrow brings in the processing machine, the pot is
// poured into its hopper and its four handles are turned in turn; the second
// arrow leads to the bottling line.
class FeulMakingPlat : public LevelScene {
public:
    static constexpr int kPieces = 12;
    static constexpr int kChips = 50;
    static constexpr int kHandles = 4;
    // What the finger holds while it carries the processing machine's pot.
    static constexpr int kHoldsPot = 50;

    // What the scene waits for, by phase; the first three are the shredder's.
    enum Phase {
        kCollecting = Shredder::kCollecting,
        kShredderHandle = Shredder::kHandle,
        kPour = Shredder::kShredded,
        kHandle1,
        kHandle2,
        kHandle3,
        kHandle4,
        kDone,
    };

    static engine::Scene* createScene();
    FeulMakingPlat();

    // The pellet plant's shredder with this plant's pieces, chips and timings.
    static Shredder::Values ShredderValues();

    void SetValue();
    void SetHand();
    void GetRandum() { _shredder.GetRandum(); }
    void ToolComplet();
    void MoveToNext();

    int phase() const { return _shredder.phase(); }
    // A piece's id, kHoldsPot while the pot is carried, else 0.
    int heldPiece() const { return _potHeld ? kHoldsPot : _shredder.heldPiece(); }
    // Whether the processing machine has grown in: before, its pot and
    // handles take no touch.
    bool machineTwoIn() const { return _machineTwoIn; }
    unsigned loopSoundId() const { return _loopSoundId; }
    const Shredder& shredder() const { return _shredder; }
    engine::Layer* machineTwoLayer() const { return _machineTwoLayer; }
    engine::Sprite* pot() const { return _pot; }
    engine::Sprite* secondMarker() const { return _marker.sprite(); }
    engine::Sprite* machineTwoHopper() const { return _hopper; }
    // Handle n, 1 to kHandles; null for any other number.
    engine::Sprite* handle(int n) const {
        return OneBased<HandleTurn, kHandles>::holds(n) ? _handles[n].sprite() : nullptr;
    }
    const std::vector<engine::Sprite*>& potChips() const { return _potChips; }
    const std::vector<engine::Sprite*>& pileChips() const { return _pileChips; }
    const std::vector<engine::Vec2>& potContents() const { return _potContents; }
    const std::vector<engine::Vec2>& hopperPile() const { return _hopperPile; }

protected:
    void BuildLevel() override;
    void AfterIntro() override;
    void TouchBegan(engine::Touch* touch) override;
    void TouchMoved(engine::Touch* touch) override;
    void TouchEnded(engine::Touch* touch) override;

private:
    void buildMachineTwo();
    void rearm(float delay);
    void takePot();
    void pour();
    void releasePot();
    bool tapHandle(engine::Vec2 point);
    void turnHandle(int n);

    Shredder _shredder;
    bool _potHeld = false;
    bool _machineTwoIn = false;
    unsigned _loopSoundId = 0;

    engine::Layer* _machineTwoLayer = nullptr;
    engine::Sprite* _pot = nullptr;
    engine::Sprite* _hopper = nullptr;
    DropMarker _marker;
    OneBased<HandleTurn, kHandles> _handles;
    std::vector<engine::Sprite*> _potChips;
    std::vector<engine::Sprite*> _pileChips;
    std::vector<engine::Vec2> _potContents;
    std::vector<engine::Vec2> _hopperPile;
};

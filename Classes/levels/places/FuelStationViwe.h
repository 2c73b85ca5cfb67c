#pragma once
#include <vector>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/places/PlaceScene.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

// Map level 10: a fuel station by the road. Twenty-three pieces of garbage
// go into the bin; the sponge scrubs five sticky stains; a tap lights the
// board and another mends the pump; the mop takes three puddles, the broom
// the road dust; and the road-repair tool, at one touch of its mark, sweeps
// the road marks away. Two seconds later the level ends.
class FuelStationViwe : public PlaceScene {
public:
    static engine::Scene* createScene();
    FuelStationViwe();

    enum Tool { kSponge = 2, kMop = 3, kBroom = 4, kRepairTool = 5 };

    static constexpr int kGarbageCount = 23;
    static constexpr int kStainCount = 5;
    static constexpr int kPuddleCount = 3;
    // The board and the pump answer a tap while they carry this tag.
    static constexpr int kArmedTag = 2;
    // From the repair tool's contact to the end of the level; the road
    // marks take as long to go.
    static constexpr float kSweepSeconds = 2.0f;

    // The per-tool table, in the order of use.
    static std::vector<ToolSlideIn::Tool> ToolTable();

    engine::Sprite* garbage(int n) const { return litter().item(n); }
    engine::Sprite* binBack() const { return _binBack; }
    engine::Sprite* binFront() const { return _binFront; }
    engine::Sprite* roadDust() const { return _roadDust; }
    engine::ProgressTimer* roadMarks() const { return _roadMarks; }
    engine::Sprite* board() const { return _board; }
    engine::Sprite* machine() const { return _machine; }
    engine::Sprite* stain(int n) const { return _stains[n]; }
    engine::Sprite* puddle(int n) const { return _puddles[n]; }
    const DropMarker& stainMarker(int n) const { return _stainMarkers[n]; }
    const DropMarker& puddleMarker(int n) const { return _puddleMarkers[n]; }
    engine::Sprite* tapHint() const { return _tapHint.sprite(); }
    engine::ParticleSystem* broomDust() const { return _broomDust; }
    engine::ParticleSystem* repairParticles() const { return _repairParticles; }

    // The end of the level, 2 s after the repair tool's contact.
    void doneplist();

protected:
    void BuildLevel() override;
    void LitterDropped(int item) override;
    void LitterBinned() override;
    void ToolPicked(int mode) override;
    void ToolReleased(int mode) override;
    void GroupDone(int mode) override;
    void MoveOwn(int mode) override;
    void PickOwn() override;

private:
    void buildStation();
    void buildLitter();
    void buildTools();
    void buildMarkers();
    void tapBoard();
    void tapMachine();
    void probeHome();

    engine::Sprite* _roadDust = nullptr;
    engine::ProgressTimer* _roadMarks = nullptr;
    engine::Sprite* _board = nullptr;
    engine::Sprite* _machine = nullptr;
    engine::Sprite* _binBack = nullptr;
    engine::Sprite* _binFront = nullptr;
    OneBased<engine::Sprite*, kGarbageCount> _garbage;
    OneBased<engine::Sprite*, kPuddleCount> _puddles;
    OneBased<engine::Sprite*, kStainCount> _stains;
    OneBased<DropMarker, kStainCount> _stainMarkers;
    OneBased<DropMarker, kPuddleCount> _puddleMarkers;
    HintHand _tapHint;
    engine::ParticleSystem* _broomDust = nullptr;
    engine::ParticleSystem* _repairParticles = nullptr;
};

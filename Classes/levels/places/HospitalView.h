#pragma once
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/places/PlaceScene.h"

namespace engine {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine

// Map level 9: a hospital ward. Sixteen pieces of litter go into the bin,
// then five tools come in from the left one after another: the web tool on
// the three cobwebs, the sponge on the four bed stains, the towel on the
// five wall stains, the mop on the four puddles and the broom on the floor
// dust, whose last stroke ends the level.
class HospitalView : public PlaceScene {
public:
    static engine::Scene* createScene();
    HospitalView();

    enum Tool { kWebTool = 2, kSponge = 3, kTowel = 4, kMop = 5, kBroom = 6 };

    static constexpr int kLitterCount = 16;
    static constexpr int kSpiderCount = 3;
    static constexpr int kBedStainCount = 4;
    static constexpr int kWallStainCount = 5;
    static constexpr int kLiquidStainCount = 4;

    // The per-tool table, in the order of use.
    static std::vector<ToolSlideIn::Tool> ToolTable();

    engine::Sprite* litterItem(int n) const { return litter().item(n); }
    engine::Sprite* binBack() const { return _binBack; }
    engine::Sprite* binFront() const { return _binFront; }
    const DropMarker& binMarker() const { return _binMarker; }
    engine::Sprite* floorDust() const { return _floorDust; }
    engine::Sprite* spider(int n) const { return _spiders[n]; }
    engine::Sprite* bedStain(int n) const { return _bedStains[n]; }
    engine::Sprite* wallStain(int n) const { return _wallStains[n]; }
    engine::Sprite* liquidStain(int n) const { return _liquidStains[n]; }
    const DropMarker& liquidMarker(int n) const { return _liquidMarkers[n]; }
    engine::ParticleSystem* broomDust() const { return _broomDust; }

protected:
    void BuildLevel() override;
    void LitterBinned() override;
    void ToolPicked(int mode) override;
    void ToolReleased(int mode) override;

private:
    void buildRoom();
    void buildBin();
    void buildLitter();
    void buildTools();
    void buildMarkers();

    engine::Sprite* _floorDust = nullptr;
    engine::Sprite* _binBack = nullptr;
    engine::Sprite* _binFront = nullptr;
    DropMarker _binMarker;
    OneBased<engine::Sprite*, kSpiderCount> _spiders;
    OneBased<engine::Sprite*, kBedStainCount> _bedStains;
    OneBased<engine::Sprite*, kWallStainCount> _wallStains;
    OneBased<engine::Sprite*, kLiquidStainCount> _liquidStains;
    OneBased<DropMarker, kSpiderCount> _spiderMarkers;
    OneBased<DropMarker, kBedStainCount> _bedMarkers;
    OneBased<DropMarker, kWallStainCount> _wallMarkers;
    OneBased<DropMarker, kLiquidStainCount> _liquidMarkers;
    engine::ParticleSystem* _broomDust = nullptr;
};

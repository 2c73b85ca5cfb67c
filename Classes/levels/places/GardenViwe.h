#pragma once
#include <array>
#include <optional>
#include <vector>

#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/OneBased.h"
#include "Classes/levels/places/PlaceScene.h"

namespace engine {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine

// Map level 12: a park. Fifteen pieces of litter go into the bin and four
// dust piles into the dustpan, which is emptied into the bin too. Then each
// playground object in turn is tapped and opens its close-up: the spring
// horse is watered with a hose, sprayed, foamed with a sponge and dried;
// the slide and the swing are wiped, scraped, painted, de-gummed and
// polished; the bench gets three new planks, six nails and the hammer's
// nine-second run. Back on the lawn the broom's last sweep ends the level.
//
// Each object's opacity tells whether it may be tapped (254) or has been
// (255), and each tool's tag or opacity whether it may be taken now; the
// kit's turn of the tools keeps any tool from answering outside its chore.
class GardenViwe : public PlaceScene {
public:
    static engine::Scene* createScene();
    GardenViwe();

    enum Mode {
        kGroundBroom = 2,
        kDustpan,
        kPipe,
        kSprayBottle,
        kSponge,
        kHorseTowel,
        kSlideTowel,
        kTrowel,
        kPaintSpray,
        kSlideGum,
        kSlidePolisher,
        kSwingTowel,
        kSwingPolisher,
        kSwingGum,
        kPlank1,
        kPlank2,
        kPlank3,
        kNailTool,
        kHammer,
        kLastBroom,
    };
    // The playground objects, in the order they are cleaned, each with its
    // close-up.
    enum View { kHorseView, kSlideView, kSwingView, kBenchView };

    static constexpr int kLitterCount = 15;
    static constexpr int kPileCount = 4;
    static constexpr int kBubbleCount = 40;
    static constexpr int kDropCount = 50;
    static constexpr int kSlideDirtCount = 7;
    static constexpr int kSwingDirtCount = 3;
    static constexpr int kPlankCount = 3;
    static constexpr int kNailCount = 6;
    // The drops the hose must fill, the bubbles the sponge must raise, and
    // the bubbles at most left when the towel is done.
    static constexpr int kDropsToFill = 40;
    static constexpr int kBubblesToFoam = 30;
    static constexpr int kBubblesLeftDry = 9;

    // The tags that serve as flags.
    static constexpr int kGroundBroomTag = 1;
    static constexpr int kLastBroomTag = 10;
    static constexpr int kWaterOnTag = 1;
    static constexpr int kSprayedTag = 1;
    static constexpr int kOnSlideTag = 1;
    static constexpr int kOnSwingTag = 10;
    static constexpr int kTowelOnSlideTag = 10;
    static constexpr int kTowelOnSwingTag = 20;
    static constexpr int kSpongeSoundTag = 1;
    static constexpr int kTowelSoundTag = 2;

    // The per-tool table, in the order of use.
    static std::vector<ToolSlideIn::Tool> ToolTable();

    // The one-shot openers of the close-ups and the nail tool's return.
    void HoursSwingOpen();
    void SlidderOpen();
    void SwingOpen();
    void BanchOpen();
    void DustPanShow();
    void ResetNAil();
    // Drives placed nail k in and, for the second of a pair, nails its plank.
    void Nailtexer(int k);

    int pilesSwept() const { return _pilesSwept; }
    int dropsFilled() const { return _dropsFilled; }
    int bubbleCount() const { return _bubbleCount; }
    int nailsPlaced() const { return _nailsPlaced; }

    engine::Sprite* litterItem(int n) const { return litter().item(n); }
    engine::Sprite* binFront() const { return _binFront; }
    engine::Sprite* binBack() const { return _binBack; }
    const DropMarker& binMarker() const { return _binMarker; }
    engine::Sprite* object(View v) const { return _views[v].object; }
    engine::Sprite* closeUp(View v) const { return _views[v].closeUp; }
    engine::Sprite* backdrop() const { return _backdrop; }
    engine::Sprite* tapHand() const { return _tapHand; }
    engine::Sprite* rubHand() const { return _rubHand; }
    engine::Sprite* pile(int n) const { return _piles[n]; }
    engine::Sprite* panPile(int n) const { return _panPiles[n]; }
    const DropMarker& pileMarker(int n) const { return _pileMarkers[n]; }
    engine::Sprite* lastPile() const { return _lastPile; }
    engine::Sprite* horseDust(int n) const { return _horseDust[n]; }
    engine::Sprite* bubble(int n) const { return _bubbles[n]; }
    engine::Sprite* drop(int n) const { return _drops[n]; }
    const DropMarker& sprayMarker() const { return _sprayMarker; }
    engine::Sprite* sprayDrop(int n) const { return _sprayDrops[n]; }
    engine::Sprite* slideDirt(int n) const { return _slideDirt[n]; }
    engine::Sprite* swingDirt(int n) const { return _swingDirt[n]; }
    const DropMarker& workMarker() const { return _workMarker; }
    const DropMarker& secondWorkMarker() const { return _secondWorkMarker; }
    engine::Sprite* plank(int n) const { return _planks[n]; }
    engine::Sprite* placedNail(int n) const { return _placedNails[n]; }
    const DropMarker& nailMarker(int n) const { return _nailMarkers[n]; }
    engine::ParticleSystem* pipeWater() const { return _pipeWater; }
    engine::ParticleSystem* paintMist() const { return _paintMist; }
    engine::ParticleSystem* broomDust() const { return _broomDust; }

protected:
    void BuildLevel() override;
    void LitterBinned() override;
    void ToolPicked(int mode) override;
    void ToolReleased(int mode) override;
    void ToolMoved(int mode) override;
    void GroupDone(int mode) override;
    void MoveOwn(int mode) override;
    void PickOwn() override;

private:
    struct Overlay {
        engine::Sprite* sprite = nullptr;
        engine::Vec2 at;  // where it lies on the close-up
        bool fades = false;
        std::optional<engine::Vec2> leavesTo;
    };
    // One playground object with its close-up and what lies on it; the
    // pattern the four share and each one's values are in the source.
    struct ZoomView {
        engine::Sprite* object = nullptr;
        engine::Sprite* closeUp = nullptr;
        std::vector<Overlay> overlays;
    };

    void buildGarden();
    std::vector<engine::Sprite*> buildGround();
    void buildBroomAndBin(const std::vector<engine::Sprite*>& litter);
    void buildHands();
    void buildHorseView();
    void buildSlideView();
    void buildWorkMarkers();
    void buildSwingView();
    void buildBenchView();
    void buildGroups();
    void buildViews();
    void addTool(int mode);

    void openView(View v);
    void closeView(View v);
    void bringIn(int mode);
    void arrive(int mode);
    void pulseTapHand(engine::Vec2 at);
    void startRubHand();
    void stopRubHand();
    bool answers(int mode) const;

    void sweep();
    void emptyDustpan();
    void water();
    void spray();
    void foam();
    void dry();
    void layPlank(int mode);
    void setNail();
    void hammer();
    void lastSweep();

    engine::Sprite* _lastPile = nullptr;
    engine::Sprite* _binBack = nullptr;
    engine::Sprite* _binFront = nullptr;
    DropMarker _binMarker;
    OneBased<engine::Sprite*, kPileCount> _piles;
    OneBased<DropMarker, kPileCount> _pileMarkers;
    OneBased<engine::Sprite*, kPileCount> _panPiles;
    engine::ParticleSystem* _broomDust = nullptr;
    engine::Sprite* _tapHand = nullptr;
    engine::Sprite* _rubHand = nullptr;
    engine::Sprite* _backdrop = nullptr;

    OneBased<engine::Sprite*, 2> _horseDust;
    engine::ParticleSystem* _pipeWater = nullptr;
    OneBased<engine::Sprite*, kBubbleCount> _bubbles;
    OneBased<engine::Sprite*, kDropCount> _drops;
    DropMarker _sprayMarker;
    OneBased<engine::Sprite*, 2> _sprayDrops;

    OneBased<engine::Sprite*, kSlideDirtCount> _slideDirt;
    engine::ParticleSystem* _paintMist = nullptr;
    DropMarker _workMarker;
    DropMarker _secondWorkMarker;
    OneBased<engine::Sprite*, kSwingDirtCount> _swingDirt;

    OneBased<engine::Sprite*, kPlankCount> _planks;
    OneBased<engine::Sprite*, kNailCount> _placedNails;
    OneBased<DropMarker, kNailCount> _nailMarkers;

    std::array<ZoomView, 4> _views;

    int _pilesSwept = 0;
    int _dropsFilled = 0;
    int _bubbleCount = 0;
    int _nailsPlaced = 0;
    // The hose's own loop and the horse's rub loops; the rub tools of the
    // slide and the swing keep theirs in their groups.
    unsigned _rubSoundId = 0;
    // Where the hose was last held: it goes no further left than x 400.
    engine::Vec2 _pipeAt;
};

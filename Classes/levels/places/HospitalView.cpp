/*
 * Lays out the hospital ward and supplies the values by which the shared place scene runs it.
 * BuildLevel creates the room, bin, litter, tools and rings, and from then on the base class turns
 * touches into picking, dragging and rubbing. When the last litter item is binned the base calls
 * LitterBinned, which sends the bin away while the first tool comes in. Each tool's group ties its
 * dirt to rings, and only the broom needs extras, handled in ToolPicked and ToolReleased.
 */
#include "Classes/levels/places/HospitalView.h"

#include "Classes/Fit.h"
#include "Classes/levels/first_five/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// Must stay above 1, the z JumpAndShrink gives a dropped item, while the bin's back lies at 0; the
// item then sinks between the two halves.
constexpr int kBinFrontZ = 3;
constexpr int kBinMarkerZ = 4;
constexpr int kPickedLitterZ = 3;
constexpr int kProbeZ = -80;
constexpr int kDemoHandZ = 10;
constexpr float kMarkerTurn = 2;

const Vec2 kBinAt{81, 114.5f};
const Vec2 kBinMarkerAt{81, 164.5f};
const Vec2 kDropPoint{71, 157};
const Vec2 kBinsGone{-392, 140};
const Vec2 kDemoStart{472, 99.5f};

// In these tables entry n - 1 belongs to sprite n, so the order of the points decides which
// picture lies where: Wall_dust1.png goes to {295, 539.5}.
const Vec2 kWallStains[HospitalView::kWallStainCount] = {
    {295, 539.5f}, {707.5f, 623}, {860, 469}, {915.5f, 325.5f}, {930, 696.5f}};
const Vec2 kLiquidStains[HospitalView::kLiquidStainCount] = {{262, 230}, {551, 60}, {924, 59}, {449, 140}};
const Vec2 kBedStains[HospitalView::kBedStainCount] = {{400.5f, 447}, {739, 449.5f}, {590, 422.5f}, {417.5f, 377}};
const Vec2 kSpiders[HospitalView::kSpiderCount] = {{148.5f, 731.5f}, {605, 728.5f}, {997, 562.5f}};
const Vec2 kLitter[HospitalView::kLitterCount] = {{660.5f, 59.5f},  {374.5f, 49},     {262, 115},    {63, 236},
                                                  {763, 112},       {223, 221},       {648.5f, 161}, {927.5f, 191},
                                                  {497.5f, 171.5f}, {749, 271},       {963.5f, 246}, {208.5f, 280.5f},
                                                  {590.5f, 238.5f}, {282.5f, 290.5f}, {816.5f, 205}, {365, 201}};

}  // namespace

Scene* HospitalView::createScene() { return LevelScene::createSceneOf<HospitalView>(); }

HospitalView::HospitalView() : PlaceScene(9) {}

std::vector<ToolSlideIn::Tool> HospitalView::ToolTable() {
    using Burst = ToolSlideIn::Burst;
    using After = ToolSlideIn::After;
    // Every tool slides in for 0.2 s and pulses, stops when picked, takes
    // its group down to 20 and rubs only where dirt is left.
    auto row = [](int mode, const char* picture, Vec2 waiting, Vec2 rest, Vec2 toolOffset, Vec2 probeOffset, int step,
                  const char* sound, std::optional<Burst> targetBurst, Vec2 leavesTo, After after) {
        ToolSlideIn::Tool t = ToolSlideIn::row(mode, picture, waiting, rest, toolOffset, probeOffset);
        // The broom's step is 1 against 5 for the others, so one rub takes a fifth as much off the
        // floor dust.
        t.rub.step = step;
        t.rub.threshold = 20;
        t.rub.sound = sound;
        t.targetBurst = targetBurst;
        // FinishGroup plays a centre burst wherever one is set; leaving it empty on the Finish row
        // lets the broom go straight to the level's end.
        if (after != After::Finish) t.centreBurst = Burst{false, kBurstZ};
        t.leavesTo = leavesTo;
        t.after = after;
        return t;
    };
    // The fitted burst is scaled by FitMean() and the plain one stays at scale 1. The broom passes
    // nullopt instead, so SetGroup hooks no burst to its target.
    const Burst fitted{true, kBurstZ};
    const Burst plain{false, kBurstZ};
    return {
        row(kWebTool, "classroom_Spider_web_tool_Use.png", {-392, 140}, {108, 140}, {-50, 70}, {-60, 130}, 5,
            "tool1.mp3", fitted, {-392, 140}, After::NextTool),
        row(kSponge, "Sponge_hospital.png", {-392, 140}, {108, 140}, {0, 0}, {0, 0}, 5, "tool2.mp3", fitted,
            {-392, 140}, After::NextTool),
        row(kTowel, "classroom_Towe_Use.png", {-432, 140}, {108, 140}, {0, 0}, {0, 0}, 5, "tool2.mp3", plain,
            {-392, 140}, After::NextTool),
        row(kMop, "Mope.png", {-362, 157}, {138, 157}, {30, -100}, {30, -200}, 5, "tool3.mp3", plain, {-362, 157},
            After::NextTool),
        row(kBroom, "Broom_hospital.png", {-362, 157}, {138, 157}, {30, -100}, {30, -200}, 1, "tool2.mp3", std::nullopt,
            {-402, 157}, After::Finish),
    };
}

// The order matters: the litter needs the bin's sprites for its drop, the markers need the stains
// and spiders made before them, and SetGroup looks up each tool's burst, so the tools must have
// been added by then.
void HospitalView::BuildLevel() {
    buildRoom();
    buildBin();
    buildLitter();
    buildTools();
    buildMarkers();
    AddPlaceIntro("The hospital needs your help to be very clean and tidy for the patients.",
                  "You have to rearrange everything and clean up before any doctor sees the mess.");
    // Reads the bin's position, so the bin must exist. The litter was given the hand's address
    // earlier, which is enough for a later pick to cancel the demo.
    AddDemoHand(kDemoHandZ, _binBack->getPosition(), _binBack->getPosition(), kDemoStart, 0.2f);
}

// Everything here has z 0, so the order of the calls is what layers the pictures: the bed goes
// over the floor dust and wall stains.
void HospitalView::buildRoom() {
    Pictures::add(this, "HospitalBG.png", WindowCentre(), 0);
    _floorDust = Pictures::add(this, "Floor_dust.png", {505.5f, 175}, 0);
    AddNumbered(_wallStains, "Wall_dust%d.png", kWallStains);
    Pictures::add(this, "Bed_hospital.png", {594, 406}, 0);
    AddDimOverlay();
    Pictures::add(this, "green_hospital.png", {89.5f, 397.5f}, 0);
    Pictures::add(this, "light_hospital.png", {451.5f, 699}, 0);
    Pictures::add(this, "Plant_hospital.png", {270.5f, 382.5f}, 0);
}

void HospitalView::buildBin() {
    _binBack = Pictures::add(this, "classroom_dustbinBack.png", kBinAt, 0);
    _binFront = Pictures::add(this, "classroom_dustbinFront.png", kBinAt, kBinFrontZ);
    _binMarker.build(this, kBinMarkerZ, kBinMarkerAt, kMarkerTurn);
    AddNumbered(_liquidStains, "liquied_dust_%d.png", kLiquidStains);
}

void HospitalView::buildLitter() {
    // Only a local table for the numbered loading; the litter keeps its own list of the pointers,
    // in the same order 1 to 16.
    OneBased<Sprite*, kLitterCount> items;
    AddNumbered(items, "Hospital_dust_%d.png", kLitter);

    PlaceLitter::Values values;
    values.pickedZ = kPickedLitterZ;
    // The front half comes first because the first bin's box is the one that catches items.
    values.drop = PlaceLitter::JumpAndShrink({_binFront, _binBack}, kDropPoint);
    Litter().build({items.begin(), items.end()}, values, &_binMarker, &DemoHand());

    AddNumbered(_bedStains, "Bad_dust_%d.png", kBedStains);
    // All three cobwebs share one picture, so the numbered loader does not fit here.
    for (int n = 1; n <= kSpiderCount; ++n)
        _spiders[n] = Pictures::add(this, "ClassRoom_Spider1.png", kSpiders[n - 1], 0);
}

void HospitalView::buildTools() {
    // The hidden probe, not the tool's picture, is what rubs: moveTool has it follow the finger
    // and tests its box against the dirt.
    Probe().build(this, {0, 0}, {.picture = "Brush_1.png", .z = kProbeZ, .hidden = true});
    for (const ToolSlideIn::Tool& t : ToolTable()) Tools().add(this, t);

    // The dust hangs on the broom's sprite, so this has to follow the loop that adds the tools.
    _broomDust = ToolSlideIn::carried(tool(kBroom), "RunDust1.plist", {0, -80});
}

// Rings are built at the places of their stains before the groups are set, because the targets
// hold pointers to these marker members.
void HospitalView::buildMarkers() {
    for (int n = 1; n <= kSpiderCount; ++n) _spiderMarkers[n].build(this, 0, _spiders[n]->getPosition(), kMarkerTurn);
    for (int n = 1; n <= kBedStainCount; ++n) _bedMarkers[n].build(this, 0, _bedStains[n]->getPosition(), kMarkerTurn);
    for (int n = 1; n <= kWallStainCount; ++n) _wallMarkers[n].build(this, 0, kWallStains[n - 1], kMarkerTurn);
    for (int n = 1; n <= kLiquidStainCount; ++n)
        _liquidMarkers[n].build(this, 0, _liquidStains[n]->getPosition(), kMarkerTurn);

    SetGroup(kWebTool, TargetsOf(_spiders, _spiderMarkers), _spiders[1]);
    SetGroup(kSponge, TargetsOf(_bedStains, _bedMarkers), _bedStains[1]);
    SetGroup(kTowel, TargetsOf(_wallStains, _wallMarkers), _wallStains[1]);
    // The mop keeps its rub flag on the towel's first stain, which the
    // towel's group has taken down by then.
    SetGroup(kMop, TargetsOf(_liquidStains, _liquidMarkers), _wallStains[1]);
    // The broom has no ring of its own: it borrows the mop's second.
    SetGroup(kBroom, {{_floorDust, &_liquidMarkers[2]}}, _floorDust);
}

void HospitalView::LitterBinned() {
    // Each half gets a MoveTo of its own, since one action instance can drive only one node.
    for (Sprite* bin : {_binBack, _binFront}) bin->runAction(MoveTo::create(0.2f, kBinsGone));
    StepBurst(kBinAt, this, kBurstZ, FitMean());
}

void HospitalView::ToolPicked(int mode) {
    if (mode != kBroom) return;
    // The mop's group left this ring at scale 0.
    _liquidMarkers[2].showAgain();
    _broomDust->setVisible(true);
}

// Reached only when the broom is let go before the floor is done; once its group is finished the
// mode is 0 and the touch ends through ReleaseOwn.
void HospitalView::ToolReleased(int mode) {
    if (mode == kBroom) _broomDust->setVisible(false);
}

#include "Classes/levels/places/FuelStationViwe.h"

#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ScalePulse.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr int kPickedZ = 2;
constexpr int kProbeZ = -80;
constexpr int kTapHintZ = 800;
constexpr int kStationBurstZ = 100;
constexpr float kMarkerTurn = 2;
constexpr float kTapHintTurn = 20;
constexpr float kRepairTurn = 40;
const char* const kDoneKey = "doneplist";

const Vec2 kBinAt{77.5f, 115.5f};
const Vec2 kDropPoint{77, 158.5f};
const Vec2 kBinsGone{-422.5f, 115.5f};
const Vec2 kProbeHome{0, 0};
const Vec2 kBoardHintAt{391, 659};
const Vec2 kMachineHintAt{749, 346};
const Vec2 kDustMarkAt{500.5f, 156.5f};
// Where the repair tool's mark lies, at the right end of the road marks;
// the tool starts its sweep from there.
const Vec2 kRepairMarkAt{914, 161};
const Vec2 kSweepEnd{0, 161};
const Vec2 kRepairGone{-1000, 126.5f};

const Vec2 kGarbage[FuelStationViwe::kGarbageCount] = {
    {942.5f, 336}, {979, 103},   {475.5f, 355.5f}, {535.5f, 387.5f}, {611, 129.5f}, {516, 63.5f},
    {806, 190.5f}, {590, 248},   {213.5f, 205.5f}, {946, 273},       {578.5f, 318}, {364, 198},
    {709, 219},    {458, 279},   {444.5f, 124},    {218, 143},       {89, 263},     {969.5f, 192},
    {87, 398},     {816, 82.5f}, {43, 311},        {134.5f, 341.5f}, {136.5f, 288}};
const Vec2 kPuddles[FuelStationViwe::kPuddleCount] = {{826.5f, 53}, {306.5f, 62.5f}, {899.5f, 249.5f}};
const Vec2 kStains[FuelStationViwe::kStainCount] = {
    {505.5f, 666}, {718, 400.5f}, {331, 277}, {761.5f, 317}, {291.5f, 671}};

// The garbage's own idle pulse: a first wait of its own, then a swell and a
// settle, both overshooting a little, endlessly.
void stationWobble(Node* item) {
    const float wait = 0.8f + 0.3f * Random::unit();
    item->runAction(Sequence::create(DelayTime::create(wait),
                                     ScalePulse::overshooting({1.2f * FitMean(), 1.2f * FitMean()}, {FitX(), FitY()})));
}
}  // namespace

Scene* FuelStationViwe::createScene() { return LevelScene::createSceneOf<FuelStationViwe>(); }

FuelStationViwe::FuelStationViwe() : PlaceScene(10) {}

std::vector<ToolSlideIn::Tool> FuelStationViwe::ToolTable() {
    using Burst = ToolSlideIn::Burst;
    using After = ToolSlideIn::After;
    using Move = ToolSlideIn::Move;
    // No tool stops its actions when picked, so a pulsing one pulses on in
    // the hand, and each leaves by being put back where it waited, at once.
    // Every rub takes its target down to 10 with "tool1.mp3", its flag being
    // tag 2.
    auto row = [](int mode, const char* picture, Vec2 waiting, Vec2 rest, Move arrive, Vec2 toolOffset,
                  Vec2 probeOffset, int step, After after) {
        ToolSlideIn::Tool t = ToolSlideIn::row(mode, picture, waiting, rest, toolOffset, probeOffset, arrive);
        t.stopOnPick = false;
        t.rub.step = step;
        t.rub.threshold = 10;
        t.rub.sound = "tool1.mp3";
        t.rub.flagTag = 2;
        t.leavesTo = waiting;
        t.leave = {0, 0};
        t.after = after;
        return t;
    };
    const Burst plain{false, kStationBurstZ};
    const Move atOnce{0, 0};

    ToolSlideIn::Tool sponge =
        row(kSponge, "sponge_tool.png", {-422.5f, 115.5f}, kBinAt, {0.3f, 0.5f}, {0, 0}, {0, 0}, 5, After::Level);
    sponge.pickedZ = kPickedZ;
    sponge.releasedZ = 0;
    sponge.rub.soundNeedsDirt = false;
    sponge.targetBurst = plain;

    ToolSlideIn::Tool mop =
        row(kMop, "Mope.png", {-400.5f, 152}, {99.5f, 152}, atOnce, {20, -90}, {0, -190}, 5, After::NextTool);
    mop.rub.soundNeedsDirt = false;
    mop.targetBurst = plain;

    ToolSlideIn::Tool broom =
        row(kBroom, "broom.png", {-400.5f, 152}, {99.5f, 152}, {0.5f, 0.5f}, {20, -90}, {0, -190}, 1, After::NextTool);
    broom.centreBurst = plain;
    // Its ring over the road dust stays up until the broom touches the dust.
    broom.hidesMarkersOnRelease = false;

    // The repair tool works by the level's own rule (MoveOwn): one contact
    // with its mark, where it is placed to sweep off by itself.
    ToolSlideIn::Tool repair = row(kRepairTool, "Road_repair_tool.png", {-9902, 126.5f}, {98, 126.5f}, atOnce, {100, 0},
                                   {160, 0}, 0, After::Level);
    repair.pulses = false;
    repair.centreBurst = plain;
    repair.leavesTo = kRepairMarkAt;
    return {sponge, mop, broom, repair};
}

void FuelStationViwe::BuildLevel() {
    buildStation();
    buildLitter();
    buildTools();
    AddDemoHand(0, kGarbage[0], _binBack->getPosition(), kGarbage[0]);
    buildMarkers();
    AddPlaceIntro(" It\u2019s also our duty to clean fuel station,",
                  "Cleaning the fuel station area and by collect trash and putting them in the bin one by one.");
}

void FuelStationViwe::buildStation() {
    Pictures::add(this, "FuelBG.png", WindowCentre(), 0);
    Pictures::add(this, "Store.png", {401.5f, 555}, 0);
    _roadDust = Pictures::add(this, "Road_dust.png", {507, 192.5f}, 0);

    // The marks show from their left edge up to the percentage, so as it
    // runs down they go from the right, behind the sweeping tool.
    _roadMarks = ProgressTimer::create(Sprite::create("Road_marks.png"));
    _roadMarks->setType(ProgressTimer::Type::Bar);
    _roadMarks->setMidpoint({0, 1});
    _roadMarks->setBarChangeRate({1, 0});
    _roadMarks->setPercentage(100);
    _roadMarks->setPosition(501, 149.5f);
    FitScale(_roadMarks);
    addChild(_roadMarks, 0);

    _board = Pictures::add(this, "Bord1.png", {386.5f, 678}, 0);
    _machine = Pictures::add(this, "FuelMachin1.png", {653, 350}, 0);
    Pictures::add(this, "FuelMachin2.png", {217.5f, 344}, 0);
}

void FuelStationViwe::buildLitter() {
    AddNumbered(_garbage, "Fule_Garbage%d.png", kGarbage);
    AddNumbered(_puddles, "Liquid%d.png", kPuddles);
    AddNumbered(_stains, "Stiki_dust%d.png", kStains);
    _binBack = Pictures::add(this, "classroom_dustbinBack.png", kBinAt, 0);
    _binFront = Pictures::add(this, "classroom_dustbinFront.png", kBinAt, 0);

    PlaceLitter::Values values;
    values.pickedZ = kPickedZ;
    values.releasedZ = 0;
    values.wobble = stationWobble;
    // The back's box catches the garbage.
    values.drop = PlaceLitter::JumpAndShrink({_binBack, _binFront}, kDropPoint);
    Litter().build({_garbage.begin(), _garbage.end()}, values, nullptr, &DemoHand());
}

void FuelStationViwe::buildTools() {
    const std::vector<ToolSlideIn::Tool> table = ToolTable();
    Tools().add(this, table[0]);
    Probe().build(this, kProbeHome, {.picture = "Brush_1.png", .z = kProbeZ, .hidden = false});
    _tapHint.build(this, kTapHintZ, kBoardHintAt, kTapHintTurn);
    _tapHint.sprite()->runAction(ScalePulse::squash(0.3f));
    for (size_t i = 1; i < table.size(); ++i) Tools().add(this, table[i]);
    _broomDust = ToolSlideIn::carried(tool(kBroom), "RunDust1.plist", {0, -80});
    _repairParticles = ToolSlideIn::carried(tool(kRepairTool), "road_repairplist.plist", {70, 20});
}

void FuelStationViwe::buildMarkers() {
    for (int n = 1; n <= kStainCount; ++n) _stainMarkers[n].build(this, 0, _stains[n]->getPosition(), kMarkerTurn);
    for (int n = 1; n <= kPuddleCount; ++n) _puddleMarkers[n].build(this, 0, _puddles[n]->getPosition(), kMarkerTurn);

    // The sponge's loop flag is the probe's tag.
    SetGroup(kSponge, TargetsOf(_stains, _stainMarkers), Probe().sprite());
    SetGroup(kMop, TargetsOf(_puddles, _puddleMarkers), tool(kMop));
    // The broom and the repair tool borrow the first puddle's ring, which
    // each moves to its own mark when picked.
    SetGroup(kBroom, {{_roadDust, &_puddleMarkers[1]}}, tool(kBroom));
}

void FuelStationViwe::LitterDropped(int item) {
    engine::log("Complet %d", item);
    engine::log("count %d", binnedCount());
}

void FuelStationViwe::LitterBinned() {
    for (Sprite* bin : {_binBack, _binFront})
        bin->runAction(Sequence::create(DelayTime::create(0.3f), MoveTo::create(0.5f, kBinsGone)));
    StepBurst(WindowCentre(), this, kStationBurstZ, 1.0f);
}

void FuelStationViwe::probeHome() { Probe().sprite()->setPosition(kProbeHome); }

void FuelStationViwe::ToolPicked(int mode) {
    if (mode != kBroom && mode != kRepairTool) return;
    DropMarker& ring = _puddleMarkers[1];
    ring.moveTo(mode == kBroom ? kDustMarkAt : kRepairMarkAt);
    // The mop's group left it at scale 0.
    ring.showAgain();
    if (mode == kBroom) _broomDust->setVisible(true);
}

void FuelStationViwe::ToolReleased(int mode) {
    probeHome();
    if (mode == kBroom) _broomDust->setVisible(false);
    if (mode == kRepairTool) {
        tool(kRepairTool)->setRotation(0);
        _repairParticles->setVisible(false);
        _puddleMarkers[1].hide();
    }
}

void FuelStationViwe::MoveOwn(int mode) {
    if (mode != kRepairTool) return;
    tool(kRepairTool)->setRotation(kRepairTurn);
    _repairParticles->setVisible(true);
    if (!_puddleMarkers[1].meets(Probe().box())) return;
    _puddleMarkers[1].hide();
    // The contact ends the tool's turn: from here on it no longer answers
    // a touch, so neither a second contact nor a release can bring it back
    // or finish the level again.
    FinishGroup(kRepairTool);
}

void FuelStationViwe::GroupDone(int mode) {
    probeHome();
    if (mode == kSponge) {
        _tapHint.sprite()->setVisible(true);
        _board->setTag(kArmedTag);
    } else if (mode == kRepairTool) {
        tool(kRepairTool)
            ->runAction(Sequence::create(MoveTo::create(kSweepSeconds, kSweepEnd), MoveTo::create(0.2f, kRepairGone)));
        _roadMarks->runAction(ProgressTo::create(kSweepSeconds, 0));
        scheduleOnce([this](float) { doneplist(); }, kSweepSeconds, kDoneKey);
    }
}

void FuelStationViwe::PickOwn() {
    if (mode() != kNothingHeld) return;
    if (_board->getTag() == kArmedTag && _board->getBoundingBox().containsPoint(touchPoint())) {
        tapBoard();
    } else if (_machine->getTag() == kArmedTag && _machine->getBoundingBox().containsPoint(touchPoint())) {
        tapMachine();
    }
}

void FuelStationViwe::tapBoard() {
    Effects::play("tap.mp3");
    _tapHint.cancel();
    _board->setTag(0);
    Pictures::swap(_board, "Bord2.png");
    // At the pump it stands still.
    _tapHint.sprite()->setPosition(kMachineHintAt);
    _tapHint.sprite()->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
    _machine->setTag(kArmedTag);
}

void FuelStationViwe::tapMachine() {
    Effects::play("tap.mp3");
    _tapHint.cancel();
    _machine->setTag(0);
    Pictures::swap(_machine, "FuelMachin2.png");
    Tools().comeIn(kMop);
}

void FuelStationViwe::doneplist() { LevelFinish(); }

/*
 * Builds a pool-cleaning level whose chores hand over to one another, and runs it from callbacks
 * of the scene base class. BuildLevel creates the sprites for every chore at the start, with later
 * ones parked, transparent, hidden or scaled to 0. While something is held, MoveOwn passes control
 * to the handler for its mode, which compares the shared probe with target sprites. Progress lives
 * in the sprites themselves, as opacity, visibility and tags, with a few counters beside them. A
 * finished chore calls FinishGroup, and the next one comes from the tool table, GroupDone, Drain
 * or moveTile. Several steps are tied only by matching delays, so their times must change
 * together.
 */
#include "Classes/levels/places/SwmmingPoolViwe.h"

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/JellyWobble.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ScalePulse.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {
constexpr int kBinZ = 2;
constexpr int kPickedLitterZ = 3;
constexpr int kPickedZ = 2;
// Over the water, once it comes up.
constexpr int kTapZ = 2;
constexpr int kBelowTheBackground = -1;
constexpr int kHintHandZ = 5;
constexpr int kDemoHandZ = 3;
constexpr int kTrailZ = 500;
constexpr int kDecorationBurstZ = 1000;
constexpr float kMarkerTurn = 2;

// The floor probes carry 101 to 103 until their tile is laid, then 11 to 13;
// the new tiles carry 201 to 203, so a tile fits the probe whose tag is its
// own less 100.
constexpr int kFreePlaceTag = 100;
// When place 2 is laid its tag goes from 102 to 12. Tile 202 looks for 202 - 100 = 102, so a laid
// place no longer matches a tile.
constexpr int kLaidPlaceTag = 10;
constexpr int kNewTileTag = 200;
// The tool tip's tag while the hammer swings.
constexpr int kSwinging = 1;
// Whose loop is playing, on the sprite it flags.
constexpr int kMopLoop = 1;
// The hammer and the chisel both flag _bigCrack, so their loop values must differ, or one tool's
// mark would pass for the other's and keep its sound from starting.
constexpr int kHammerLoop = 2;
constexpr int kChiselLoop = 5;
constexpr int kGlueLoop = 1;
constexpr int kRefilling = 1;
// The side panel's once-only mark of the level's end.
constexpr int kLevelEnded = 2;

const Vec2 kBinAt{119.5f, 136};
const Vec2 kBinMarkerAt{119.5f, 184};
const Vec2 kBinsGone{-496.5f, 121.5f};
const Vec2 kIntoTheBin{117, 158};
const Vec2 kTapAt{569, 197.5f};
const Vec2 kTapGone{544, -50};
const Vec2 kWaterAt{510, 125};
const Vec2 kHintBelowTheTap{570, 153.5f};
const Vec2 kMopHintFrom{288.5f, 311};
const Vec2 kMopHintTo{746, 311};
const Vec2 kToolRest{140.5f, 163};
// Same height as kToolRest and 500 to its left, so a tool slides in and out on a level line.
const Vec2 kToolWaiting{-359.5f, 163};
const Vec2 kNetRest{132, 124};
const Vec2 kNetWaiting{-368, 124};
const Vec2 kPipeRest{939.5f, 330.5f};
const Vec2 kPipeWaiting{939.5f, -369.5f};
// Far from the spots the tools work on. Putting the tip here when a chore ends breaks contact at
// once, so later tests in the same call find nothing to rub.
const Vec2 kTipAway{0, 0};
const Vec2 kSidePanelWaiting{-433, 391.5f};
const Vec2 kSidePanelAt{67, 391.5f};
const Vec2 kListHand{50, 480};
const float kListWaitingX = -400, kListX = 100;

// Entry 0 is item 1. The first six entries belong to the floating toys and the other seven to the
// waste for the bin, so the order decides which item is handled how.
const Vec2 kLitter[SwmmingPoolViwe::kLitterCount] = {
    {756.5f, 258}, {658.5f, 315}, {603.5f, 214.5f}, {558.5f, 312}, {298.5f, 308},    {506, 325.5f},   {410.5f, 235},
    {733.5f, 205}, {659, 268},    {747.5f, 307.5f}, {481, 276},    {463.5f, 196.5f}, {383.5f, 329.5f}};
// Where the caught toys hang in the net, in its own space.
const Vec2 kCaught[SwmmingPoolViwe::kFloatingCount] = {{45, 30}, {50, 30}, {80, 30}, {70, 30}, {60, 30}, {65, 30}};
const Vec2 kFloorProbes[SwmmingPoolViwe::kTileCount] = {{719, 121}, {620, 115.5f}, {519.5f, 115.5f}};
const Vec2 kOldTiles[SwmmingPoolViwe::kTileCount] = {{720.5f, 123.5f}, {620, 117.5f}, {518.5f, 117.5f}};
const Vec2 kPlaceMarkers[SwmmingPoolViwe::kTileCount] = {{705.5f, 124}, {611.5f, 121.5f}, {529, 121}};
const Vec2 kNewTileWaiting[SwmmingPoolViwe::kTileCount] = {{-85.5f, 666}, {-185.5f, 666}, {-299.5f, 666}};
const Vec2 kNewTileRest[SwmmingPoolViwe::kTileCount] = {{624.5f, 666}, {514.5f, 666}, {400.5f, 666}};
// The delays differ so that the tiles arrive one after another: with a slide of 0.2 s they come to
// rest at 0.4, 0.5 and 0.6 s.
const float kNewTileDelay[SwmmingPoolViwe::kTileCount] = {0.2f, 0.3f, 0.4f};
const Vec2 kMopProbes[SwmmingPoolViwe::kMopProbeCount] = {{327, 298},    {411, 312.5f}, {581, 316.5f}, {721.5f, 305},
                                                          {416, 246.5f}, {522, 245},    {692.5f, 248}, {799, 253},
                                                          {544, 167.5f}, {696, 187.5f}};
const Vec2 kDecorations[SwmmingPoolViwe::kDecorationCount] = {{580.5f, 489.5f}, {918, 408},      {295, 310.5f},
                                                              {440, 230},       {568.5f, 348},   {715, 320},
                                                              {427.5f, 330.5f}, {640.5f, 242.5f}};

// The list's height both while it waits and once it has arrived, so its entrance is purely
// sideways.
float listY() { return Director::getInstance()->getWinSize().height / 2 + 10; }

// Compares bounding boxes, not pixels, so transparent corners of a picture count as contact too.
bool meets(const Node* a, const Node* b) { return a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

// The sign of the step picks the direction and its size is passed on as a positive amount: -5
// becomes stepDown with 5, and 5 becomes stepUp with 5.
void stepOpacity(Node* node, int by) {
    node->setOpacity(by < 0 ? RubClean::stepDown(node->getOpacity(), -by) : RubClean::stepUp(node->getOpacity(), by));
}

// Takes the values that differ from tool to tool and adds the settings most of them share: the z
// while picked and a burst at the centre. ToolTable takes those shared settings back from the
// tools that must not have them.
ToolSlideIn::Tool row(int mode, const char* picture, Vec2 waiting, Vec2 rest, ToolSlideIn::Move arrive, Vec2 toolOffset,
                      Vec2 probeOffset, Vec2 leavesTo, ToolSlideIn::Move leave, ToolSlideIn::After after) {
    ToolSlideIn::Tool t = ToolSlideIn::row(mode, picture, waiting, rest, toolOffset, probeOffset, arrive);
    t.pickedZ = kPickedZ;
    t.centreBurst = ToolSlideIn::Burst{true, LevelScene::kBurstZ};
    t.leavesTo = leavesTo;
    t.leave = leave;
    t.after = after;
    return t;
}
}  // namespace

Scene* SwmmingPoolViwe::createScene() { return LevelScene::createSceneOf<SwmmingPoolViwe>(); }

SwmmingPoolViwe::SwmmingPoolViwe() : PlaceScene(11) {}

// The order of rows matters twice: NextTool leads from one row to the next, and the changes after
// the list reach the net as the first row and the pipe as the last.
std::vector<ToolSlideIn::Tool> SwmmingPoolViwe::ToolTable() {
    using After = ToolSlideIn::After;
    const ToolSlideIn::Move slide{0, 0.2f};
    std::vector<ToolSlideIn::Tool> table = {
        // The net comes once the bins have gone, and leaves when the sixth
        // toy is caught; the drain tap comes up then.
        row(kNet, "back_net.png", kNetWaiting, kNetRest, {0.5f, 0.2f}, {-100, 0}, {-140, -30}, kNetWaiting,
            {0.5f, 0.2f}, After::Level),
        // The mop waits for the water to run out.
        row(kMop, "Mope.png", kToolWaiting, kToolRest, {5.6f, 0.2f}, {30, -150}, {-50, -300}, kToolWaiting, slide,
            After::NextTool),
        row(kHammer, "Hammer.png", kToolWaiting, kToolRest, slide, {-70, 0}, {-120, -20}, {-369.5f, 163}, slide,
            After::NextTool),
        row(kChisel, "Chisel.png", kToolWaiting, kToolRest, slide, {-50, 0}, {-50, 0}, kToolWaiting, slide,
            After::NextTool),
        // The glue done, the new tiles come in.
        row(kGumTool, "Gum_tool.png", kToolWaiting, kToolRest, slide, {-50, 0}, {-100, -50}, kToolWaiting, slide,
            After::Level),
        // The pipe jumps in from below when the last tile is laid and goes
        // with WaterPipeGO; it neither pulses nor rises, and a pick leaves
        // its actions running.
        row(kPipe, "Water_pipe.png", kPipeWaiting, kPipeRest, {0, 0}, {0, 0}, {0, 0}, kPipeWaiting, slide,
            After::Level),
    };
    // The net is told apart by its position, not its mode, so a row put in front of it would lose
    // its picked z instead.
    table[0].pickedZ.reset();
    ToolSlideIn::Tool& pipe = table.back();
    pipe.pulses = false;
    pipe.stopOnPick = false;
    pipe.pickedZ.reset();
    pipe.centreBurst.reset();
    return table;
}

// buildLitter hands over the address of _binMarker before buildMarkers fills it in. That address
// must stay valid, which it does because the marker is a member of the scene.
void SwmmingPoolViwe::BuildLevel() {
    buildPool();
    buildLitter();
    buildFloor();
    buildTools();
    buildDecorations();
    buildMarkers();
    AddPlaceIntro(" Cleanup the pool and remove all the toys & waste floating on water,",
                  "Cleaning the pool area and cleaning the swimming pool by collect trash and putting them in the bin "
                  "one by one.");
    AddDemoHand(kDemoHandZ, kBinAt, kBinAt, kLitter[0]);
}

void SwmmingPoolViwe::buildPool() {
    Pictures::add(this, "swmmingPoolBG.png", WindowCentre(), 0);
    _binBack = Pictures::add(this, "pool_dustbeen2.png", kBinAt, kBinZ);
    _binFront = Pictures::add(this, "pool_dustbeen1.png", kBinAt, kBinZ);
    Pictures::add(this, "pool_back.png", {519, 230.5f}, 0);
    _dirt = Pictures::add(this, "Dirt_pool.png", {511.5f, 267}, 0);
    _tapBase = Pictures::add(this, "TapDown.png", kTapAt, 0);
    _tap = Pictures::add(this, "TapUp.png", kTapAt, 0);
    _cleanWater = Pictures::add(this, "Water_pool.png", kWaterAt, 0);
    _dirtyWater = Pictures::add(this, "Dirty_water_pool.png", kWaterAt, 0);
    // These stay at scale 0 until their turn: GroupDone grows the tap and its base after the net,
    // and movePipe grows the clean water during the refill.
    for (Sprite* s : {_tapBase, _tap, _cleanWater}) s->setScale(0);
    // The water rises from, and sinks to, the pool's floor.
    for (Sprite* water : {_cleanWater, _dirtyWater}) water->setAnchorPoint({0.5f, 0});
    Pictures::add(this, "pool_front.png", {521, 232.5f}, 0);
}

void SwmmingPoolViwe::buildLitter() {
    AddNumbered(_items, "Garbeg_dust_%d.png", kLitter);

    PlaceLitter::Values values;
    values.pickedZ = kPickedLitterZ;
    values.pickedScale = 0.5f;
    // Over to the bin's mouth, two hops there and gone; the bin stays still.
    values.drop.bins = {_binBack, _binFront};
    values.drop.bounce = false;
    values.drop.landing = kIntoTheBin;
    values.drop.glideSeconds = 0.2f;
    values.drop.jumpSeconds = 0.3f;
    values.drop.jumpHeight = 20;
    values.drop.jumps = 2;
    values.drop.shrinkSeconds = 0;
    values.drop.endScale.reset();
    values.drop.hideAfter = true;
    std::vector<Sprite*> binned;
    // Starts at item 7, so only items 7 to 13 can be carried to the bin. Items 1 to 6 are left to
    // moveNet.
    for (int n = kFloatingCount + 1; n <= kLitterCount; ++n) binned.push_back(_items[n]);
    // The toys float still until the bins have gone.
    Litter().build(binned, values, &_binMarker, &DemoHand());
}

void SwmmingPoolViwe::buildFloor() {
    for (int n = 1; n <= kTileCount; ++n) {
        // The probes lie under the background picture and so are not seen; they serve as contact
        // areas and as the exact spots where new tiles are laid.
        _floorProbes[n] = Pictures::add(this, "Brush_1.png", kFloorProbes[n - 1], kBelowTheBackground);
        _floorProbes[n]->setTag(kFreePlaceTag + n);
    }
    _bareFloor = Pictures::add(this, "Tiles_Remove.png", {629, 125.5f}, 0);
    AddNumbered(_oldTiles, "Tile_white%d.png", kOldTiles);
    _bigCrack = Pictures::add(this, "bigCrack.png", {628, 136}, 0);
    for (int n = 1; n <= kTileCount; ++n) {
        // The three crack pictures share one position with the big crack, so their own boxes
        // cannot tell the tiles apart. That is why moveHammer tests the floor probe with the same
        // number instead.
        _cracks[n] = Pictures::add(this, Pictures::numbered("Crack_%d.png", n), {628, 136}, 0);
        _cracks[n]->setOpacity(0);
    }
}

void SwmmingPoolViwe::buildTools() {
    const std::vector<ToolSlideIn::Tool> table = ToolTable();
    // Finds a row by its mode, so the calls below do not depend on the order of the table. The
    // table must outlive these references, which is why it is kept in a local.
    auto rowOf = [&](int mode) -> const ToolSlideIn::Tool& {
        for (const ToolSlideIn::Tool& t : table)
            if (t.mode == mode) return t;
        return table.front();
    };

    Sprite* net = Tools().add(this, rowOf(kNet));
    const Size netSize = net->getContentSize();
    Sprite* frontNet = Sprite::create("front_net.png");
    frontNet->setPosition(netSize.width / 2, netSize.height / 2);
    net->addChild(frontNet);
    Probe().build(this, kTipAway, {.picture = "Brush_1.png", .z = kBelowTheBackground, .hidden = false, .scale = 0});
    for (int n = 1; n <= kFloatingCount; ++n) {
        // A second picture of the same toy, at half size. As a child of the net it travels with
        // it, and moveNet shows it at the moment the floating one is hidden.
        _caught[n] = Sprite::create(Pictures::numbered("Garbeg_dust_%d.png", n));
        _caught[n]->setPosition(kCaught[n - 1]);
        _caught[n]->setScale(0.5f);
        _caught[n]->setVisible(false);
        // Behind the net's mesh, in front of nothing.
        net->addChild(_caught[n], -1);
    }

    Tools().add(this, rowOf(kMop));
    for (int n = 1; n <= kMopProbeCount; ++n) {
        _mopProbes[n] = Pictures::add(this, "Brush_1.png", kMopProbes[n - 1], kBelowTheBackground);
        _mopProbes[n]->setVisible(false);
    }
    Tools().add(this, rowOf(kHammer));
    Sprite* chisel = Tools().add(this, rowOf(kChisel));
    // Carried by the chisel, so the dust needs no positioning of its own; moveChisel and
    // ToolReleased only switch its visibility.
    _chipDust = ToolSlideIn::carried(chisel, "tiles_plist.plist", {-50, 30});
    _chipDust->setPositionType(ParticleSystem::PositionType::RELATIVE);

    // Already in its final place but fully transparent. moveGumTool raises its opacity step by
    // step, so spreading glue is a fade.
    _glue = Pictures::add(this, "Gum.png", {633.5f, 122}, 0);
    _glue->setOpacity(0);
    Tools().add(this, rowOf(kGumTool));
    AddNumbered(_newTiles, "Tile_white%d.png", kNewTileWaiting);
    for (int n = 1; n <= kTileCount; ++n) _newTiles[n]->setTag(kNewTileTag + n);

    Sprite* pipe = Tools().add(this, rowOf(kPipe));
    pipe->setAnchorPoint({0.2f, 0.7f});
    _jet = ToolSlideIn::carried(pipe, "piep_water_pL.plist", {-445, 65});
}

void SwmmingPoolViwe::buildDecorations() {
    _sidePanel = Pictures::add(this, "SidePanel.png", kSidePanelWaiting, 0);

    _list = ListView::create();
    _list->setDirection(ListView::Direction::VERTICAL);
    _list->setContentSize({180, 340});
    _list->setAnchorPoint({0.5f, 0.5f});
    _list->setPosition(kListWaitingX, listY());
    _list->setScrollBarEnabled(false);
    for (int n = 1; n <= kDecorationCount; ++n) {
        Layout* item = Layout::create();
        // Eight items of height 115 make 920, well over the list's 340, so the list has to scroll
        // to show them all.
        item->setContentSize({120, 115});
        item->setTouchEnabled(true);
        // Item n gets tag 100 + n, and this tag is what DecorationChosen and SetScroll turn back
        // into a decoration number.
        item->setTag(kFirstDecorationTag - 1 + n);
        Sprite* thumb = Sprite::create(Pictures::numbered("Decoration_pool_thumb_%d.png", n));
        thumb->setPosition(55, 80);
        item->addChild(thumb, 0, kFirstDecorationTag - 1 + n);
        _list->pushBackCustomItem(item);
    }
    // Left at its bottom while still out of view, so that WaterPipeGO can roll it up to the top as
    // it slides in and show that it scrolls.
    _list->scrollToBottom(0.05f, false);
    _list->addEventListener([this](Ref* sender, ListView::EventType type) { DecorationChosen(sender, type); });
    addChild(_list, 0);

    for (int n = 1; n <= kDecorationCount; ++n) {
        // Each decoration waits hidden at its final position, which doubles as the target of the
        // star trail.
        _decorations[n] =
            Pictures::add(this, Pictures::numbered("Decoration_pool_Use_%d.png", n), kDecorations[n - 1], 0);
        _decorations[n]->setVisible(false);
    }
}

void SwmmingPoolViwe::buildMarkers() {
    _binMarker.build(this, kBinZ, kBinMarkerAt, kMarkerTurn);
    _hintHand.build(this, kHintHandZ, kHintBelowTheTap);
    for (int n = 1; n <= kTileCount; ++n) _placeMarkers[n].build(this, 0, kPlaceMarkers[n - 1], kMarkerTurn);
}

// --- litter ------------------------------------------------------------------

void SwmmingPoolViwe::LitterDropped(int) {
    log("DustCounter %d", binnedCount());
    // Once an item has gone in the ring is not wanted again, even while the
    // later ones are carried.
    if (Sprite* ring = _binMarker.sprite()) ring->setScale(0);
}

// The bins pause for 0.5 s before sliding out to the left, and the toys begin to wobble at the
// same time to draw the eye to what comes next.
void SwmmingPoolViwe::LitterBinned() {
    for (Sprite* bin : {_binBack, _binFront})
        bin->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.2f, kBinsGone)));
    for (int n = 1; n <= kFloatingCount; ++n) JellyWobble::start(_items[n]);
}

// --- tools -------------------------------------------------------------------

void SwmmingPoolViwe::startLoop(Node* flag, int tag, const char* sound) {
    flag->setTag(tag);
    _rubSoundId = Effects::loop(sound);
}

// Leaves the flag's tag as it is. A caller that wants the loop to be able to start again must
// reset the tag itself.
void SwmmingPoolViwe::stopLoop() { Effects::stop(_rubSoundId); }

void SwmmingPoolViwe::ToolPicked(int mode) {
    if (mode == kMop) {
        _hintHand.demo(kMopHintFrom, kMopHintTo, kMopHintFrom);
    } else if (mode == kHammer) {
        for (DropMarker& m : _placeMarkers) m.show();
    }
}

// Undoes what the move handlers switched on, so that a tool put down halfway can be picked again.
// The loop flag is cleared but the opacity is not, so the work done so far is kept.
void SwmmingPoolViwe::ToolReleased(int mode) {
    Sprite* tip = Probe().sprite();
    switch (mode) {
        case kMop:
            _hintHand.cancel();
            _dirt->setTag(0);
            break;
        case kHammer:
            for (DropMarker& m : _placeMarkers) m.hide();
            _bigCrack->setTag(0);
            // Without this the tip would still count as swinging, and the hammer would not swing
            // when picked up again.
            tip->setTag(0);
            // A hammer let go mid-swing keeps its tilt.
            tool(kHammer)->stopAllActions();
            break;
        case kChisel:
            _bigCrack->setTag(0);
            _chipDust->setVisible(false);
            break;
        case kGumTool: _glue->setTag(0); break;
        // The other modes use neither a loop nor the tip's resting place, so they skip the common
        // ending below.
        default: return;
    }
    stopLoop();
    tip->setPosition(kToolRest);
}

void SwmmingPoolViwe::MoveOwn(int mode) {
    switch (mode) {
        case kNet: moveNet(); break;
        case kMop: moveMop(); break;
        case kHammer: moveHammer(); break;
        case kChisel: moveChisel(); break;
        case kGumTool: moveGumTool(); break;
        case kTile: moveTile(); break;
        case kPipe: movePipe(); break;
        default: break;
    }
}

// Catching a toy starts a swing of 0.2 + 0.2 = 0.4 s, and while it runs no other toy is taken,
// even if the net touches several. Hiding the toy also marks it as caught, so it cannot be counted
// twice.
void SwmmingPoolViwe::moveNet() {
    Sprite* net = tool(kNet);
    for (int n = 1; n <= kFloatingCount; ++n) {
        Sprite* toy = _items[n];
        // One toy per swing.
        if (!Probe().meets(toy) || net->getNumberOfRunningActions() > 0 || !toy->isVisible()) continue;
        Effects::play("step5_rotate.mp3");
        net->runAction(Sequence::create(RotateBy::create(0.2f, 30), RotateBy::create(0.2f, -30)));
        toy->setVisible(false);
        _caught[n]->setVisible(true);
        ++_nettedCount;
    }
    if (_nettedCount == kFloatingCount) FinishGroup(kNet);
}

// Each touched spot takes one step off the same dirt sprite, so a tip that overlaps two spots
// cleans twice as fast in a call. The spots are not cleaned one by one, and rubbing a single spot
// is enough.
void SwmmingPoolViwe::moveMop() {
    for (Sprite* spot : _mopProbes) {
        // Nothing left to scrub takes no step: a step from 0 would wrap the
        // dirt back to full and run the chore again.
        if (Probe().meets(spot) && _dirt->getOpacity() > 0) {
            _hintHand.cancel();
            stepOpacity(_dirt, -1);
            // The last faint remains are dropped in one go: from full opacity, 245 single steps
            // reach 10 and the rest is set to 0.
            if (_dirt->getOpacity() <= 10) {
                stopLoop();
                _dirt->setOpacity(0);
                // Must come before the loop goes on: with the tip away, the remaining spots and
                // the sound test below find no contact.
                Probe().sprite()->setPosition(kTipAway);
                FinishGroup(kMop);
            }
        }
        if (Probe().meets(spot) && _dirt->getTag() != kMopLoop) startLoop(_dirt, kMopLoop, "tool1.mp3");
    }
}

// Starts the endless swing at the first contact with the floor, then darkens the crack of each
// touched tile. The chore ends when all three are cracked.
void SwmmingPoolViwe::moveHammer() {
    Sprite* tip = Probe().sprite();
    Sprite* hammer = tool(kHammer);
    for (Sprite* place : _floorProbes) {
        if (!Probe().meets(place) || tip->getTag() == kSwinging) continue;
        // Marks the swing as started, so that it is added once. Otherwise each further move over
        // the floor would stack another endless rotation on the hammer.
        tip->setTag(kSwinging);
        hammer->runAction(RepeatForever::create(
            Sequence::create(RotateTo::create(0.3f, -20), RotateTo::create(0.3f, 20), RotateTo::create(0.3f, 0))));
    }
    for (int k = 1; k <= kTileCount; ++k) {
        Sprite* crack = _cracks[k];
        // An opacity of 255 means that this tile is finished, which keeps it from being counted
        // again while the tip stays on it.
        if (Probe().meets(_floorProbes[k]) && crack->getOpacity() != 255) {
            _placeMarkers[k].hide();
            stepOpacity(crack, 5);
            // In steps of 5 a crack passes 240 after 48 calls and reaches 245 on the 49th, where
            // it is counted and set to 255.
            if (crack->getOpacity() >= 241) {
                ++_crackCount;
                log("hamer count %d", _crackCount);
                if (Sprite* ring = _placeMarkers[k].sprite()) ring->setScale(0);
                _bigCrack->setTag(0);
                stopLoop();
                crack->setOpacity(255);
            }
        }
        // Straight after a crack the sound starts again while the tip stays
        // on the floor.
        if (Probe().meets(_bigCrack) && _bigCrack->getTag() != kHammerLoop)
            startLoop(_bigCrack, kHammerLoop, "Hammer.mp3");
    }
    if (_crackCount != kTileCount) return;
    _bigCrack->setTag(0);
    stopLoop();
    // The swing repeats forever, so it has to be stopped here before the hammer is set down at its
    // resting place.
    hammer->stopAllActions();
    hammer->setPosition(kToolRest);
    tip->setPosition(kToolRest);
    FinishGroup(kHammer);
}

void SwmmingPoolViwe::moveChisel() {
    if (Probe().meets(_bigCrack) && _bigCrack->getOpacity() != 0) {
        _chipDust->setVisible(true);
        // The whole old floor goes together, whatever the tip is on.
        const std::vector<Sprite*> chipped = {_bigCrack,    _cracks[1], _oldTiles[1], _cracks[2],
                                              _oldTiles[2], _cracks[3], _oldTiles[3]};
        // All seven start at full opacity, the cracks because moveHammer left them at 255, so they
        // fade in step and the big crack can stand for the whole group.
        for (Sprite* s : chipped) stepOpacity(s, -5);
        // From 255 in steps of 5, the 48th step gives 15, the first value under 20, and the
        // remainder is cleared at once.
        if (_bigCrack->getOpacity() < 20) {
            _bigCrack->setTag(0);
            stopLoop();
            for (Sprite* s : chipped) s->setOpacity(0);
            Probe().sprite()->setPosition(kTipAway);
            FinishGroup(kChisel);
        }
    } else {
        _chipDust->setVisible(false);
    }
    // Comes after the fading step on purpose: when the chore has just ended the tip is already
    // away, so the loop stopped above is not started again.
    if (Probe().meets(_bigCrack) && _bigCrack->getTag() != kChiselLoop)
        startLoop(_bigCrack, kChiselLoop, "Chisel_sound.mp3");
}

// Works like the mop in reverse: one step up per call while the tip is on the glue. At 201 it
// counts as spread and jumps to 255, which also blocks further steps.
void SwmmingPoolViwe::moveGumTool() {
    if (Probe().meets(_glue) && _glue->getOpacity() != 255) {
        stepOpacity(_glue, 1);
        if (_glue->getOpacity() > 200) {
            _glue->setTag(0);
            stopLoop();
            Probe().sprite()->setPosition(kTipAway);
            _glue->setOpacity(255);
            FinishGroup(kGumTool);
        }
    }
    if (Probe().meets(_glue) && _glue->getTag() != kGlueLoop) startLoop(_glue, kGlueLoop, "Glue_Gun_Sound.mp3");
}

// Handles just the two chores that are followed by something other than a tool: the net by the
// drain tap, the glue by the new tiles. The tools after those are called in by Drain and moveTile.
void SwmmingPoolViwe::GroupDone(int mode) {
    if (mode == kNet) {
        // The drain's turn: its tap comes up, the hand just below it.
        _hintHand.sprite()->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
        for (Sprite* s : {_tapBase, _tap}) {
            reorderChild(s, kTapZ);
            s->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.2f, 1)));
        }
    } else if (mode == kGumTool) {
        for (int n = 1; n <= kTileCount; ++n) {
            _newTiles[n]->runAction(
                Sequence::create(DelayTime::create(kNewTileDelay[n - 1]), MoveTo::create(0.2f, kNewTileRest[n - 1])));
        }
    }
}

// --- the drain, the new tiles and the pipe -----------------------------------

void SwmmingPoolViwe::PickOwn() {
    for (int n = 1; n <= kTileCount; ++n) {
        Sprite* tile = _newTiles[n];
        if (!tile->getBoundingBox().containsPoint(touchPoint()) || !Opacity::kMark.IsArmed(tile)) continue;
        Effects::play("tap.mp3");
        setMode(kTile);
        _heldTile = n;
        // A tile caught while it still slides in goes back to where it was
        // sliding to, not to where the finger met it: that can be at the
        // window's edge or on top of another tile.
        tile->stopAllActions();
        // Remembered for ReleaseOwn, which puts the tile back here if it is let go away from its
        // place.
        _tileHome = kNewTileRest[n - 1];
        reorderChild(tile, kPickedZ);
    }
}

// The held tile follows the finger and is laid as soon as it overlaps its own place, without
// waiting for the release. Tile 202 over place 101 is passed by, since 202 - 100 is 102; over
// place 102 it snaps in.
void SwmmingPoolViwe::moveTile() {
    Sprite* tile = _newTiles[_heldTile];
    if (!tile) return;
    tile->setPosition(touchPoint());
    for (int k = 1; k <= kTileCount; ++k) {
        Sprite* place = _floorProbes[k];
        if (!meets(tile, place) || place->getTag() == kLaidPlaceTag + k) continue;
        if (tile->getTag() - kFreePlaceTag != place->getTag()) continue;
        // Laid for good: a used tile cannot be picked again.
        Opacity::kMark.Take(tile);
        Effects::play("putdust.mp3");
        place->setTag(kLaidPlaceTag + k);
        tile->setPosition(place->getPosition());
        // Ends the hold in the middle of the drag. Otherwise the next move would pull the laid
        // tile along with the finger, and the release would send it home.
        setMode(kNothingHeld);
        ++_placedTiles;
        if (_placedTiles == kTileCount) {
            // With all three tiles down, the glue and the bare floor are no longer needed and are
            // scaled away.
            _glue->setScale(0);
            _bareFloor->setScale(0);
            SetPartical();
            // The tap comes back spent: it drained the pool once.
            _tap->setOpacity(Opacity::kMark.used);
            _tap->runAction(Sequence::create(DelayTime::create(0.3f), MoveTo::create(0.7f, kTapAt)));
            // The glue tool's row does not lead on to the pipe, so the pipe has to be called in
            // here, once the third tile is laid.
            Tools().comeIn(kPipe);
        }
        return;
    }
}

// One move is enough to fill the pool. The tag keeps later moves from scheduling everything again.
// The water's growth, the jet, the burst and WaterPipeGO all run on the same 5 s, so a new length
// has to be set in each of them.
void SwmmingPoolViwe::movePipe() {
    Sprite* pipe = tool(kPipe);
    _jet->setVisible(true);
    if (pipe->getTag() == kRefilling) return;
    // The first move starts the refill and leaves the pipe where it put it.
    setMode(kNothingHeld);
    scheduleOnce([this](float) { WaterPipeGO(); }, 5, "WaterPipeGO");
    _cleanWater->runAction(ScaleTo::create(5, 1));
    pipe->setTag(kRefilling);
    _cleanWater->runAction(CCSoundAction::create("water.mp3", 4.5));
    scheduleOnce([this](float) { SetPartical(); }, 5, "SetPartical");
    _jet->runAction(Sequence::create(DelayTime::create(5), Hide::create()));
}

void SwmmingPoolViwe::ReleaseOwn(int mode) {
    // The tap drains the pool once: the first touch that ends on it uses it
    // up, so one that ends there during its hop and exit does nothing.
    if (_tap->getBoundingBox().containsPoint(touchPoint()) && _tap->isVisible() && Opacity::kMark.Take(_tap)) {
        Drain();
        return;
    }
    if (mode == kTile) {
        // A tile that was laid has already left this mode, so only one let go without reaching its
        // place is moved back.
        if (Sprite* tile = _newTiles[_heldTile]) tile->setPosition(_tileHome);
    }
}

// The hop and the exit take 0.3 + 0.3 = 0.6 s, then the water sinks for 5 s. The burst, the sound
// and the mop's delay in ToolTable therefore all use 5.6 s; changing one without the others would,
// for example, bring the mop in over standing water.
void SwmmingPoolViwe::Drain() {
    _hintHand.cancel();
    Effects::play("tap.mp3");
    _tap->runAction(Sequence::create(JumpBy::create(0.3f, Vec2{}, 20, 1), MoveTo::create(0.3f, kTapGone)));
    _dirtyWater->runAction(Sequence::create(DelayTime::create(0.6f), ScaleTo::create(5, 0)));
    scheduleOnce([this](float) { SetPartical(); }, 5.6f, "SetPartical");
    _dirtyWater->runAction(CCSoundAction::create("water_rever.mp3", 5.6));
    Tools().comeIn(kMop);
}

void SwmmingPoolViwe::SetPartical() { StepBurst(WindowCentre(), this, kBurstZ, FitMean()); }

// --- the decoration list -------------------------------------------------------

void SwmmingPoolViwe::WaterPipeGO() {
    Sprite* hand = DemoHand().sprite();
    // This hand is the one created for the litter at the start. It is cleared of old actions and
    // reused to point at the list, and DecorationChosen cancels it at the first choice.
    hand->stopAllActions();
    hand->setPosition(kListHand);
    hand->setVisible(true);
    hand->runAction(ScalePulse::create({0.9f, 0.9f}, {1, 1}));
    _tap->setOpacity(100);
    _tapBase->setOpacity(100);
    FinishGroup(kPipe);
    _list->runAction(MoveTo::create(0.3f, {kListX, listY()}));
    _sidePanel->runAction(MoveTo::create(0.3f, kSidePanelAt));
    _list->scrollToTop(0.5f, false);
}

// Reacts only to the end of a selection, so a press and its release send one trail, not two. The
// decoration does not appear yet: that waits 0.5 s for the trail to arrive and call SetScroll.
void SwmmingPoolViwe::DecorationChosen(Ref* sender, ListView::EventType type) {
    if (type != ListView::EventType::ON_SELECTED_ITEM_END) return;
    auto* list = dynamic_cast<ListView*>(sender);
    Node* item = list ? list->getItem(list->getCurSelectedIndex()) : nullptr;
    // Only a selection that names one of the list's items sends a trail.
    if (!item) return;
    item->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f), ScaleTo::create(0.1f, 1)));
    ParticleSystem* trail = ParticleSystem::create("star_tails.plist");
    // The list reports the touch in window coordinates, while the trail is a child of this scene,
    // so the point is converted first.
    trail->setPosition(convertToNodeSpace(list->getTouchEndPosition()));
    addChild(trail, kTrailZ);
    DemoHand().cancel();
    const int tag = item->getTag();
    Effects::play("tap.mp3");
    // Tag 103 gives 103 - 101 + 1 = 3. A tag outside 101 to 108 falls outside the list of
    // decorations and is turned away by the next test.
    const int n = tag - kFirstDecorationTag + 1;
    if (!_decorations.holds(n)) return;
    trail->runAction(Sequence::create(MoveTo::create(0.5f, _decorations[n]->getPosition()),
                                      CallFunc::create([this, tag] { SetScroll(tag); })));
}

// Choosing the same decoration again counts as well, so five arrivals at a single one also finish
// the level. The range is checked again here because this method is public and can be called with
// any tag.
void SwmmingPoolViwe::SetScroll(int tag) {
    const int n = tag - kFirstDecorationTag + 1;
    if (!_decorations.holds(n)) return;
    Sprite* decoration = _decorations[n];
    decoration->setVisible(true);
    // Cuts off whatever effects are still sounding before the burst, so quick choices do not pile
    // up sound.
    AudioEngine::getInstance()->stopAllEffects();
    StepBurst(decoration->getPosition(), this, kDecorationBurstZ, FitMean());
    // Arrivals are counted, not decorations: the fifth one ends the level,
    // once; later ones still show and burst.
    if (++_decorationCount < kFinishingArrival || _sidePanel->getTag() == kLevelEnded) return;
    // The counter goes on rising after the fifth arrival, so this mark, not the count, is what
    // keeps LevelFinish from being called a second time.
    _sidePanel->setTag(kLevelEnded);
    LevelFinish();
}

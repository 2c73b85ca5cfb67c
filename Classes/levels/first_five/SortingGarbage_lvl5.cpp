/*
 * Runs a sorting level in which thirty pieces slide from a truck onto two looping belts and are
 * dragged into three bins. BuildLevel creates the sprites, and AfterIntro starts the timed actions
 * of heap, truck, conveyor and hint hand. A piece passes between its three copies by scale and
 * visibility: from heap to belt when its slide ends, from belt to finger at a touch, and back if
 * no bin takes it. _dragIndex, 0 when nothing is held, ties the touch handlers together. Each bin
 * counts up to its target; ToolComplet marks full ones, and PhaseComplet stops the machinery and
 * ends the level.
 */
#include "Classes/levels/first_five/SortingGarbage_lvl5.h"

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// One piece. The kind becomes the tag of its drag copy, and both points go through DesignPos
// before use.
struct ItemRow {
    int kind;
    Vec2 start;  // in the closed truck
    Vec2 heap;   // where the open truck shows it
};

constexpr int G = SortingGarbage_lvl5::kGreen;
constexpr int P = SortingGarbage_lvl5::kPlastic;
constexpr int O = SortingGarbage_lvl5::kOrganic;

// Items 1 to 30; item n rides belt slot n (n <= 15) or n - 15.
const ItemRow kItems[SortingGarbage_lvl5::kItemCount] = {
    {G, {94.2f, 514.19f}, {209.96f, 528.13f}},   {P, {147.05f, 523.19f}, {114.14f, 539.16f}},
    {G, {176.07f, 515.16f}, {149, 521.65f}},     {O, {60.64f, 546.13f}, {197.47f, 557.15f}},
    {G, {85.6f, 538.67f}, {70.69f, 565.1f}},     {G, {130.03f, 552.61f}, {143.97f, 567.12f}},
    {G, {43.77f, 574.09f}, {184.02f, 580.58f}},  {G, {62.74f, 546.13f}, {117.54f, 602.06f}},
    {P, {115.6f, 598.01f}, {194.88f, 619.49f}},  {G, {46.69f, 593.06f}, {56.74f, 631.49f}},
    {O, {74.58f, 591.52f}, {147.54f, 641.95f}},  {G, {141.54f, 584.07f}, {57.72f, 682.88f}},
    {O, {30.16f, 610.01f}, {99.06f, 646.97f}},   {P, {103.6f, 566.07f}, {154.02f, 675.42f}},
    {O, {156.45f, 561.61f}, {159.05f, 742.79f}}, {O, {172.02f, 536.16f}, {176.4f, 716.85f}},
    {O, {196.01f, 531.7f}, {155.97f, 709.39f}},  {O, {98.57f, 543.61f}, {129.54f, 694.88f}},
    {O, {83.66f, 605.55f}, {119.97f, 739.3f}},   {P, {41.18f, 592.09f}, {90.14f, 747.33f}},
    {P, {158.07f, 559.1f}, {53.66f, 752.27f}},   {G, {121.6f, 589.58f}, {76.04f, 732.82f}},
    {G, {62.09f, 615.03f}, {104.09f, 716.36f}},  {G, {88.68f, 553.59f}, {56.1f, 748.3f}},
    {O, {177.53f, 541.67f}, {65.18f, 704.36f}},  {O, {150.62f, 537.13f}, {94.03f, 659.46f}},
    {G, {197.47f, 530.16f}, {105.55f, 679.88f}}, {G, {100.68f, 591.52f}, {130.51f, 710.85f}},
    {P, {31.78f, 610.49f}, {156.94f, 656.94f}},  {P, {121.11f, 620.54f}, {175.42f, 720.33f}},
};

// Places on a belt picture, in its own coordinates.
const Vec2 kBeltSlots[SortingGarbage_lvl5::kSlotCount] = {
    {908.4f, 94.93f},  {940.34f, 58.45f}, {813.56f, 66.47f}, {772.05f, 80},     {693.26f, 69.47f},
    {632.3f, 91.93f},  {586.42f, 54.47f}, {518, 84.95f},     {486.06f, 54.47f}, {381.65f, 68},
    {293.29f, 88.93f}, {270.92f, 47.99f}, {184.5f, 53.99f},  {119.16f, 94.44f}, {42.32f, 54.96f},
};

// Where the heap slides onto the conveyor (raw), and how fast.
const Vec2 kDropPoint{285.35f, 419.83f};
// Distance over this speed gives the seconds of a slide, so pieces farther from the drop point
// reach the belt later.
constexpr float kSlideSpeed = 131;

constexpr float kBeltY = 414.4f;
// The x stops of a belt: it comes in from -500, reaches 460, leaves at 1450 and is put back at
// -500.
constexpr float kBeltOnScreenX = 460;
constexpr float kBeltOffRightX = 1450;
constexpr float kBeltOffLeftX = -500;
// Seconds per leg, not speeds: the 960 from -500 to 460 passes at about 274 a second on the fast
// leg and 71 on the slow one.
constexpr float kFastLeg = 3.5f;
constexpr float kSlowLeg = 13.52f;
constexpr float kConveyorStart = 1.1f;

constexpr int kWheelCount = 17;
// Layers of the scene: the heap lies over the truck's body (0) but under its front (3), and a
// dragged piece passes over the bin fronts.
constexpr int kHeapZ = 2;
constexpr int kFrontZ = 3;
constexpr int kDragZ = 5;
constexpr int kHandZ = 6;
// An order among a belt's own children, so 10 here does not lift the riding pieces above the
// dragged one at 5.
constexpr int kBeltItemZ = 10;
// Between a bin's back (0) and its front (3), so that a dropped piece sinks into the bin instead
// of before it.
constexpr int kInBinZ = 1;

const Vec2 kHandRest{428.18f, 381.89f};

}  // namespace

SortingGarbage_lvl5::SortingGarbage_lvl5() : LevelScene(Frame{.voiceSet = 5, .mapLevel = 5, .writesFlag = true}) {}

Scene* SortingGarbage_lvl5::createScene() { return LevelScene::createSceneOf<SortingGarbage_lvl5>(); }

void SortingGarbage_lvl5::BuildLevel() {
    Pictures::add(this, "Sky.png", {464.58f, 696.98f}, 0);
    Pictures::add(this, "cloud1.png", {464.58f, 696.98f}, 0);
    Pictures::add(this, "sorting_Bg.png", WindowCentre(), 0);
    _truck = Pictures::add(this, "Sorting_TruckClose.png", DesignPos(92.09f, 604.58f), 0);
    _truckFront = Pictures::add(this, "Sorting_Truck_Front.png", DesignPos(92.09f, 605.55f), kFrontZ);
    Pictures::add(this, "sorting_Roller_part4.png", DesignPos(515.08f, 227.71f), 0);
    Pictures::add(this, "sorting_Roller_part2.png", DesignPos(512, 336.01f), 0);
    Pictures::add(this, "sorting_Roller_part3.png", DesignPos(512, 419.34f), 0);
    // The lead belt starts on screen and the trailing one a leg behind it; the first moves in
    // startConveyor rely on these places.
    _leadBelt = Pictures::add(this, "sorting_Roller_part5.png", {kBeltOnScreenX, kBeltY * FitY()}, 0);
    _trailBelt = Pictures::add(this, "sorting_Roller_part5.png", {kBeltOffLeftX, kBeltY * FitY()}, 0);
    // Wheels 60 apart, from x 30.8 to 990.8 before DesignPos.
    for (int k = 0; k < kWheelCount; ++k)
        _wheels.push_back(Pictures::add(this, "sorting_Roller_part6.png", DesignPos(30.8f + 60.0f * k, 339.5f), 0));

    // The tables must be filled before buildItems reads slots and tags from them, and both belts
    // must exist by then as parents of the belt copies.
    SetSortTag();
    buildItems();

    Pictures::add(this, "sorting_Roller_part1.png", DesignPos(519.46f, 395.43f), 0);
    _hand.build(this, kHandZ, DesignPos(kHandRest));
    addBin(Green, "sorting_Green_waste.png", "sorting_Green_waste_Front.png", 819.56f);
    addBin(Plastic, "sorting_Plastic_waste.png", "sorting_Plastic_wasteFront.png", 492.54f);
    addBin(Organic, "sorting_Organic_waste.png", "sorting_Organic_waste_Front.png", 175.58f);

    FactIntro::Values intro;
    intro.facts = {
        {"Waste sorting is the process by which you have to separate waste in the term of wood and "
         "related products, metals and glass, plastics etc. and send it for Recycle.",
         20,
         {30, 10},
         0.5f,
         11.3f}};
    AddFactIntro(intro);
}

// Turns the zero-based tables into arrays counted from 1: kItems[0] is item 1, with tag kGreen.
// Positions are fitted here once, so later readers must not pass them through DesignPos again.
void SortingGarbage_lvl5::SetSortTag() {
    for (int i = 0; i < kItemCount; ++i) {
        const ItemRow& row = kItems[i];
        _sortTags[i + 1] = row.kind;
        _heapSlots[i + 1] = DesignPos(row.heap);
    }
    for (int i = 0; i < kSlotCount; ++i) _beltSlots[i + 1] = DesignPos(kBeltSlots[i]);
}

// Makes the three copies of each piece from one picture. Only the heap copy has a size and is
// visible at first; the belt copy waits at scale 0 and the drag copy is hidden.
void SortingGarbage_lvl5::buildItems() {
    for (int n = 1; n <= kItemCount; ++n) {
        const std::string picture = Pictures::numbered("Sorting_Wast%d.png", n);
        // Items 1 to 15 ride the trailing belt's slots 1 to 15, the others
        // the leading belt's.
        const Vec2 slot = _beltSlots[n <= kSlotCount ? n : n - kSlotCount];

        // Nothing to see or pick until its heap copy has slid onto the belt.
        Sprite* onBelt = Pictures::addUnscaled(belt(n), picture, slot, kBeltItemZ);
        onBelt->setScale(0);
        log(n <= kSlotCount ? "roller1" : "roller2");

        // Its place is set by the loop at the end of this method.
        Sprite* inHeap = Pictures::addUnscaled(this, picture, {}, kHeapZ);
        inHeap->setScale(0.8f);

        // The slot is only a first position; TouchBegan moves the copy under the finger before
        // showing it.
        Sprite* held = Pictures::add(this, picture, slot, kDragZ);
        held->setVisible(false);
        // accepts() compares this tag with the kind a bin takes, so it has to stay unchanged while
        // the piece can be dragged.
        held->setTag(_sortTags[n]);

        _beltItems[n] = onBelt;
        _heapItems[n] = inHeap;
        _dragItems[n] = held;
    }
    for (int i = 0; i < kItemCount; ++i)
        _heapItems[i + 1]->setPosition(DesignPos(kItems[i].start.x, kItems[i].start.y));
}

// Fills the bin's record from the fixed table and sets up its BinDrop. Only the pictures and the x
// of the bin come from the caller.
void SortingGarbage_lvl5::addBin(BinId id, const char* back, const char* front, float x) {
    struct Values {
        int accepts, target;
        Vec2 drop, end, burst;
    };
    // Rows follow the order of BinId, which indexes them. Each target must equal the number of
    // kItems rows of that kind (10 organic, 7 plastic, 13 green, 30 in all); with a higher target
    // the bin would never fill and the level never end.
    static const Values kValues[kBinCount] = {
        {kOrganic, 10, {169.59f, 206.23f}, {169.59f, 106}, {181.58f, 242.14f}},
        {kPlastic, 7, {496.11f, 215.22f}, {496.11f, 115.22f}, {481, 242.14f}},
        {kGreen, 13, {817.61f, 216.2f}, {817.61f, 116.2f}, {820, 242.14f}},
    };
    Bin& bin = _bins[id];
    const Values& v = kValues[id];
    bin.accepts = v.accepts;
    bin.target = v.target;
    bin.dropPoint = v.drop;
    bin.dropEnd = v.end;
    bin.burstPoint = v.burst;
    bin.back = Pictures::add(this, back, DesignPos(x, 110.41f), 0);
    // Back and front share position and anchor, so the two halves stay lined up.
    bin.back->setAnchorPoint({0.5f, 0.3f});
    bin.front = Pictures::add(this, front, DesignPos(x, 110.41f), kFrontZ);
    bin.front->setAnchorPoint({0.5f, 0.3f});

    BinDrop::Values drop;
    drop.bins = {bin.back};
    drop.bounce = false;
    drop.sound = "tap.mp3";
    drop.landing = bin.dropPoint;
    drop.jumpSeconds = 0.2f;
    drop.jumpHeight = 30;
    drop.shrinkSeconds = 0.2f;
    // About 100 below the landing point, for instance from y 215.22 to 115.22 for plastic.
    drop.sinkTo = bin.dropEnd;
    drop.hideAfter = false;
    drop.itemZ = kInBinZ;
    // The drag copy's tag is its kind; it keeps it.
    drop.tag.reset();
    drop.total = bin.target;
    bin.drop.build(drop);
}

// These timelines start together, so their delays can be read on one clock: the heap shows at 1 s,
// truck and conveyor start at 1.1 s, the hand appears at 2.9 s.
void SortingGarbage_lvl5::AfterIntro() {
    startHeap();
    startTruck();
    startConveyor();
    startHintTour();
    VoiceLine(_truck, 2.9f, 1, 6.35f);
}

void SortingGarbage_lvl5::startHeap() {
    for (int n = 1; n <= kItemCount; ++n) {
        // A piece 262 from the drop point slides for 2 s, so its belt copy appears 3 s after the
        // start.
        const float slide = _heapSlots[n].distance(kDropPoint) / kSlideSpeed;
        _heapItems[n]->runAction(Sequence::create(DelayTime::create(1.0f), Place::create(_heapSlots[n]),
                                                  MoveTo::create(slide, kDropPoint), ScaleTo::create(0, 0)));
        // The delay equals the heap copy's wait plus its slide, so one copy appears as the other
        // vanishes. A change to either time must be made in both sequences.
        _beltItems[n]->runAction(Sequence::create(DelayTime::create(1.0f + slide), ScaleTo::create(0, FitX(), FitY())));
    }
}

void SortingGarbage_lvl5::startTruck() {
    _truck->runAction(Sequence::create(DelayTime::create(1.1f), Pictures::swapFor("Sorting_TruckOpen.png", 0.2f),
                                       DelayTime::create(2.5f), Pictures::swapFor("Sorting_TruckClose.png", 0.2f)));
    // Uses the same delays as the body, so both halves open together; at closing time the front is
    // hidden, not swapped.
    _truckFront->runAction(Sequence::create(DelayTime::create(1.1f),
                                            Pictures::swapFor("Sorting_TruckOpenFront.png", 0.2f),
                                            DelayTime::create(2.5f), Hide::create()));
}

void SortingGarbage_lvl5::startConveyor() {
    for (Sprite* wheel : _wheels) {
        wheel->runAction(Sequence::create(DelayTime::create(kConveyorStart),
                                          Repeat::create(RotateBy::create(0.5f, 360), 12),
                                          Repeat::create(RotateBy::create(3, 360), kEndless)));
    }

    // One leg apart: while one belt crosses the screen the other comes in
    // behind it, so the conveyor never shows a gap.
    const Vec2 onScreen{kBeltOnScreenX, kBeltY};
    const Vec2 onScreenFitted{kBeltOnScreenX, kBeltY * FitY()};
    const Vec2 offRight{kBeltOffRightX, kBeltY};
    const Vec2 offLeft{kBeltOffLeftX, kBeltY * FitY()};
    // Hidden during the jump from right to left, so the belt is not seen in between. Every call
    // builds new actions, because one action object cannot serve in two places of a sequence.
    auto wrap = [&] { return Sequence::create(Hide::create(), Place::create(offLeft), Show::create()); };

    // After the fast round this belt is back at 460 at 1.1 + 3.5 + 3.5 = 8.1 s, just as the
    // trailing one is put back at -500. The slow loops start from there, still one leg apart.
    _leadBelt->runAction(Sequence::create(
        DelayTime::create(kConveyorStart), MoveTo::create(kFastLeg, offRight), wrap(),
        MoveTo::create(kFastLeg, onScreen),
        Repeat::create(Sequence::create(MoveTo::create(kSlowLeg, offRight), wrap(), MoveTo::create(kSlowLeg, onScreen)),
                       kEndless)));
    _trailBelt->runAction(Sequence::create(DelayTime::create(kConveyorStart), MoveTo::create(kFastLeg, onScreenFitted),
                                           MoveTo::create(kFastLeg, offRight), wrap(),
                                           Repeat::create(Sequence::create(MoveTo::create(kSlowLeg, onScreenFitted),
                                                                           MoveTo::create(kSlowLeg, offRight), wrap()),
                                                          kEndless)));
    // A second action on the same belt, beside its motion; stopping all of the belt's actions
    // therefore ends the sound loop too.
    _trailBelt->runAction(Sequence::create(DelayTime::create(kConveyorStart),
                                           Repeat::create(CCSoundAction::create("machine_4.mp3", 10), kEndless)));
}

void SortingGarbage_lvl5::startHintTour() {
    Sprite* hand = _hand.sprite();
    const Vec2 rest = DesignPos(kHandRest);
    // Points at the organic, plastic and green bins in turn, going back to its rest hidden between
    // the trips.
    hand->runAction(Sequence::create(DelayTime::create(2.9f), Show::create(), MoveTo::create(1, Vec2(175.58f, 210.2f)),
                                     Hide::create(), Place::create(rest), Show::create(),
                                     MoveTo::create(0.8f, Vec2(489.14f, 198.77f)), Hide::create(), Place::create(rest),
                                     Show::create(), MoveTo::create(1, DesignPos(818.58f, 201.77f)), Hide::create()));
}

// The belts move between events, so a converted point is good only for the event it came from.
void SortingGarbage_lvl5::storeBeltTouch(Touch* touch) {
    _touchOnLead = _leadBelt->convertToNodeSpace(touch->getLocation());
    _touchOnTrail = _trailBelt->convertToNodeSpace(touch->getLocation());
}

void SortingGarbage_lvl5::TouchBegan(Touch* touch) {
    storeBeltTouch(touch);
    // No piece can be picked while the dimming overlay still shows at all.
    if (dimOverlay() && dimOverlay()->getOpacity() != 0) return;
    // One piece at a time: a further touch leaves the held one alone.
    if (_dragIndex != 0) return;
    for (int n = 1; n <= kItemCount; ++n) {
        // A belt copy at scale 0 (still in the truck, or already binned) has
        // an empty box, which holds no point: no piece is picked twice.
        const Vec2& onItsBelt = n <= kSlotCount ? _touchOnTrail : _touchOnLead;
        if (!beltItem(n)->getBoundingBox().containsPoint(onItsBelt)) continue;
        _hand.cancel();
        Effects::play("putdust.mp3");
        _dragIndex = n;
        dragItem(n)->setPosition(touchPoint());
        dragItem(n)->setVisible(true);
        // Hidden but not scaled to 0, since scale 0 marks a binned piece; TouchEnded can then
        // bring it back just by showing it.
        beltItem(n)->setVisible(false);
        return;
    }
}

// A piece over the wrong bin is simply not accepted and stays under the finger: item 1, tagged 5,
// fits only the green bin.
bool SortingGarbage_lvl5::accepts(const Bin& bin, const Sprite* piece) const {
    return bin.drop.hits(piece) && piece->getTag() == bin.accepts;
}

void SortingGarbage_lvl5::TouchMoved(Touch* touch) {
    storeBeltTouch(touch);
    if (_dragIndex < 1) return;
    Sprite* piece = dragItem(_dragIndex);
    piece->setPosition(touchPoint());
    // The drop happens during the drag, as soon as the piece touches its bin, without waiting for
    // the finger to lift.
    for (Bin& bin : _bins) {
        if (!accepts(bin, piece)) continue;
        ++bin.count;
        // Empties the belt copy's box, so that this piece cannot be picked again.
        beltItem(_dragIndex)->setScale(0);
        bin.drop.drop(piece);
        log("Count %d", bin.count);
        if (bin.count == bin.target) ToolComplet();
        // With the index cleared, the end of this same touch does not send the binned piece back
        // to the belt.
        _dragIndex = 0;
        return;
    }
}

void SortingGarbage_lvl5::TouchEnded(Touch* touch) {
    storeBeltTouch(touch);
    // A piece still held here was taken by no bin, as TouchMoved clears the index on a drop.
    if (_dragIndex < 1) return;
    // Back to wherever its belt has carried it meanwhile.
    dragItem(_dragIndex)->runAction(Hide::create());
    beltItem(_dragIndex)->runAction(Sequence::create(DelayTime::create(0), Show::create()));
    _dragIndex = 0;
}

// Called when a count reaches its target. It marks that bin full, with one burst, and schedules
// the finish once all three are full.
void SortingGarbage_lvl5::ToolComplet() {
    for (BinId id : {Green, Plastic, Organic}) {
        Bin& bin = _bins[id];
        if (bin.count != bin.target || bin.back->getTag() == kFullTag) continue;
        // 50 lies above every target, so it can stand for "full" without being mistaken for a real
        // count: green goes 12, 13, then 50.
        bin.count = kFullCount;
        bin.back->setTag(kFullTag);
        StepBurst(bin.burstPoint);
    }
    bool allFull = true;
    for (const Bin& bin : _bins) allFull = allFull && bin.count == kFullCount;
    if (!allFull) return;
    // Not all full any more, so the finish is scheduled once.
    _bins[Plastic].count = 0;
    // The 0.8 s leave the last piece time for its jump and shrink of 0.2 s each.
    scheduleOnce([this](float) { PhaseComplet(); }, 0.8f, "PhaseComplet");
}

void SortingGarbage_lvl5::PhaseComplet() {
    AudioEngine::getInstance()->stopAllEffects();
    // Stopping this belt also ends its sound loop, which would otherwise start the machine noise
    // again after stopAllEffects.
    _trailBelt->stopAllActions();
    _leadBelt->stopAllActions();
    for (Sprite* wheel : _wheels) wheel->stopAllActions();
    LevelFinish();
}

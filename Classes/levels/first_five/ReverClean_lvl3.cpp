/*
 * Runs the river scene from the truck's dump to the clean river. _riverPhase holds the current
 * chore and _dragState what the finger holds, where 2 to kWastes is the number of the waste in the
 * net. AfterIntro() brings the truck, and RemovTruck() spreads the wastes and starts the first
 * chore. From then on SetHand() opens and hints at a chore, the touch handlers carry it out, and
 * ToolComplet() moves on after the last netted waste and each valve. The water chore pushes the
 * filter scene, and a timer calls ToolComplet() for the finish after the return.
 */
#include "Classes/levels/first_five/ReverClean_lvl3.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/JellyWobble.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ReverClean2_lvl3.h"
#include "Classes/levels/first_five/ScalePulse.h"
#include "Classes/levels/first_five/TapBounce.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/TransitionFadeTiles.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GridNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kWastes = ReverClean_lvl3::kWastes;

// Where each waste rides in the truck before the dump (truck-local design
// points, by waste number; waste 1 is already in the river).
constexpr Vec2 kTruckLoad[kWastes + 1] = {
    {},
    {},
    {145.36f, 99.55f},
    {119.42f, 90.55f},
    {133.85f, 96.55f},
    {131.42f, 96.06f},
    {118.45f, 116.49f},
    {89.43f, 100.03f},
    {129.96f, 85.04f},
    {110.02f, 103.52f},
    {122.5f, 101.57f},
    {91.54f, 118.03f},
    {88.45f, 87.55f},
    {104.02f, 114.06f},
    {135.47f, 113.49f},
    {97.05f, 104},
    {114.88f, 99.06f},
    {140.98f, 86.58f},
    {94.94f, 89.09f},
    {80.02f, 86.09f},
    {94.94f, 81.55f},
};

// Where each waste starts its fall when the bed tips (truck-local design).
constexpr Vec2 kTruckSlots[kWastes + 1] = {
    {},
    {102.4f, 203.87f},
    {102.4f, 203.87f},
    {126.88f, 187.91f},
    {133.36f, 202.9f},
    {100.94f, 210.36f},
    {83.43f, 171.94f},
    {134.34f, 172.42f},
    {56.52f, 168.45f},
    {105.48f, 198.85f},
    {92.51f, 144.94f},
    {91.54f, 118.03f},
    {59.11f, 144.46f},
    {73.05f, 112.52f},
    {130.45f, 147.45f},
    {122.99f, 127.51f},
    {104.51f, 117.06f},
    {140.98f, 86.58f},
    {94.94f, 89.09f},
    {80.02f, 86.09f},
    {94.94f, 81.55f},
};

// Where each waste floats; wastes 1 and 19 were placed in window points.
struct Slot {
    Vec2 at;
    // True when the point is already in window points and must not be put through DesignPos()
    // again.
    bool raw = false;
};
constexpr Slot kRiverSlots[kWastes + 1] = {
    {},
    {{390.2f, 146.89f}, true},
    {{709.15f, 332.04f}},
    {{373.22f, 425.34f}},
    {{534.54f, 380.43f}},
    {{374.19f, 345.98f}},
    {{452.66f, 253.65f}},
    {{286.32f, 330.01f}},
    {{537.45f, 316.55f}},
    {{927.31f, 324.5f}},
    {{185.47f, 390.89f}},
    {{177.53f, 355.95f}},
    {{791.51f, 296.53f}},
    {{590, 262.16f}},
    {{292.8f, 271.08f}},
    {{862.52f, 234.68f}},
    {{844.52f, 355.95f}},
    {{549.45f, 167.8f}},
    {{747.25f, 166.83f}},
    {{716.28f, 239.71f}, true},
    {{670.65f, 377.7f}},
};

// In window points, like the basket they lie in.
const Vec2 kBasketFish[5] = {
    {264.91f, 188.82f}, {230.96f, 201.8f}, {187.53f, 171.35f}, {246.94f, 158.87f}, {224.47f, 175.34f}};

// Held-net offsets from the finger, in window points whatever the fit.
const Vec2 kNetFrontOffset{-183, -53};
// Puts the probe by the net's front half, so that the net and not the finger has to reach the bin.
const Vec2 kNetProbeOffset{-150, -90};
// Close to kNetFrontOffset, so a caught waste rides inside the net's front half.
const Vec2 kNetLoadOffset{-180, -60};

const Vec2 kTruckStop{776.59f, 599.55f};
const Vec2 kTruckAway{1022.7f, 634.49f};
const Vec2 kNetRest{942.77f, 586.58f};
// Lies (-182.71, -52.94) from kNetRest, which is kNetFrontOffset before rounding, so the two
// halves of the net fit together at rest much as they do in the hand.
const Vec2 kNetFrontRest{760.06f, 533.64f};
const Vec2 kBinMarker{77.17f, 310.07f};

// A waste's picture as it floats: the first three float as they ride.
std::string floatingPicture(int n) {
    // Waste 3 gives "rever_waste3.png" and waste 4 gives "rever_waste4_4.png"; the second form is
    // a picture apart from the one shown in the truck.
    return Pictures::numbered(n <= 3 ? "rever_waste%d.png" : "rever_waste%d_%d.png", n);
}

}  // namespace

Scene* ReverClean_lvl3::createScene() { return LevelScene::createSceneOf<ReverClean_lvl3>(); }

ReverClean_lvl3::ReverClean_lvl3() : LevelScene({.voiceSet = 3, .mapLevel = 4, .writesFlag = true}) {}

// Gives a waste's floating place in window points. The table is a plain array, so n must be from 1
// to kWastes.
Vec2 ReverClean_lvl3::riverSlot(int n) const {
    const Slot& s = kRiverSlots[n];
    return s.raw ? s.at : DesignPos(s.at);
}

void ReverClean_lvl3::BuildLevel() {
    buildScenery();
    buildFish();

    Pictures::add(this, "rever_bg_part.png", DesignPos(285.83f, 205), 0);
    _riverBin = Pictures::add(this, "rever_dustbinclose.png", DesignPos(61.28f, 245.14f), 0);

    // Used as it is, without DesignPos(), to match kBasketFish; converting one and not the other
    // would part the fish from their basket. Back, fish, water and front share one z and are added
    // in that order, so the fish lie inside.
    const Vec2 basketAt{227.47f, 174.84f};
    _basketBack = Pictures::add(this, "rever_fishbasketBack.png", basketAt, 0);
    for (int k = 0; k < 5; ++k) {
        _basketFish[k] = Pictures::addUnscaled(this, Pictures::numbered("rever_Fish_%d.png", k + 1), kBasketFish[k], 0);
        _basketFish[k]->setScale(0.3f);
    }
    _basketWater = Pictures::add(this, "ReverWater.png", basketAt, 0);
    _basketFront = Pictures::add(this, "rever_fishbasketFront.png", basketAt, 0);

    buildTruckAndWastes();

    _hand.build(this, 100, {741.57f, 512.73f});
    _probe.build(this, DesignPos(701.2f, 541.18f),
                 {.picture = "Brush_1.png", .z = -1, .hidden = false, .scale = FitMean()});
    buildNet();

    FactIntro::Values intro;
    intro.facts = {
        {"The world\xE2\x80\x99s water is becoming increasingly degraded in quality, threatening the health of people "
         "and ecosystems and increasing the costs of treatment.",
         20,
         {30, 20},
         0.5f,
         9},
        {"Industry is a huge source of water pollution you have to dump chemicals into water sources.",
         25,
         {30, 10},
         9.8f,
         8},
        {"Stop trowing garbage in water,Design and build your own water filtering system.", 25, {30, 10}, 18.4f, 6},
    };
    // The dimmer keeps a trace of itself: waste 1 waits until the first hint
    // lifts it to nothing.
    intro.overlayEnd = 1;
    AddFactIntro(intro);

    // Both drops jump in place on the bin's marker while they shrink away,
    // and stay there; waste 1 is not counted among the netted ones.
    BinDrop::Values drop;
    // The one bin is the target of both drops. The exact landing point is set just before each
    // drop, from the marker.
    drop.bins = {_riverBin};
    drop.jumpSeconds = 0.3f;
    drop.shrinkWithJump = true;
    drop.hideAfter = false;
    drop.jumpHeight = 30;
    drop.tag = std::nullopt;
    // Built before the values are changed for the net: waste 1 jumps 30 and gets no tag, while
    // netted wastes jump 80 and are tagged. The net and the hint read that tag to pass over wastes
    // already in the bin.
    _firstDrop.build(drop);
    drop.jumpHeight = 80;
    drop.tag = DoneTag::kTag;
    // ToolComplet() compares the drop's count with this same number to see that the net's work is
    // done.
    drop.total = kNetWastes;
    _netDrop.build(drop);
}

void ReverClean_lvl3::buildScenery() {
    const Size win = Director::getInstance()->getWinSize();

    Pictures::add(this, "bg_River_view.png", WindowCentre(), 0);

    GridNode* waterGrid = GridNode::create();
    addChild(waterGrid, 0);
    // The water's opacity is its mark: it takes a tap once the last chore
    // before the filter arms it.
    _riverWater = Pictures::addUnscaled(waterGrid, "rever_water1.png", {520.43f, 274.08f}, 0);
    _riverWater->setOpacity(Opacity::kMark.used);
    _riverWater->runAction(RepeatForever::create(Animate::create(Pictures::frames("rever_water%d.png", 1, 8, 0.08f))));

    _waterDirt = Pictures::addUnscaled(this, "rever_water_Dirt.png", DesignPos(520.43f, 274.08f), 0);
    Pictures::add(this, "rever_bg_part2.png", {510, win.height / 2}, 0);

    auto fitted = [this](const char* picture, Vec2 at) { return Pictures::add(this, picture, DesignPos(at), 0); };
    fitted("rever_factory.png", {253.41f, 660.43f});
    fitted("rever_Pipe.png", {116.57f, 535.18f});
    fitted("rever_Pipe.png", {305.29f, 535.18f});
    _leftValve = fitted("rever_pipe_handle.png", {98.09f, 520.67f});
    // Both valves start unarmed at 254, which looks the same as 255. SetHand() arms the right one
    // first and the left one after it.
    _leftValve->setOpacity(Opacity::kMark.used);
    _rightValve = fitted("rever_pipe_handle.png", {286.8f, 520.67f});
    _rightValve->setOpacity(Opacity::kMark.used);
    _leftTurn.build(_leftValve, {.turnSeconds = 1}, CCSoundAction::timed);
    _rightTurn.build(_rightValve, {.turnSeconds = 1}, CCSoundAction::timed);

    const char* const dirtyWater = "rever_pipe_dirtwater%d.png";
    _leftStream = fitted("rever_pipe_dirtwater1.png", {77.17f, 441.31f});
    _leftStream->runAction(RepeatForever::create(Animate::create(Pictures::frames(dirtyWater, 1, 3, 0.085f))));
    _rightStream = fitted("rever_pipe_dirtwater1.png", {265.4f, 441.31f});
    // Runs the frames as 3, 2, 1 and a little slower than the left pipe, so the two streams do not
    // flicker in step.
    _rightStream->runAction(RepeatForever::create(Animate::create(Pictures::frames(dirtyWater, 3, 1, 0.09f))));

    _leftBubbles = fitted("rever_Bubble.png", {82.69f, 409.86f});
    _leftBubbles->runAction(RepeatForever::create(
        Sequence::create(Show::create(), DelayTime::create(0.085f), Hide::create(), DelayTime::create(0.17f))));
    _rightBubbles = fitted("rever_Bubble.png", {263.94f, 404.35f});
    // Starts hidden where the left bubbles start shown, which keeps the two pipes from blinking
    // together.
    _rightBubbles->runAction(RepeatForever::create(
        Sequence::create(Hide::create(), DelayTime::create(0.18f), Show::create(), DelayTime::create(0.09f))));
}

void ReverClean_lvl3::buildFish() {
    // They swim unseen all level, so that at the finish they are already
    // spread along the river.
    for (int k = 0; k < 5; ++k) {
        Sprite* fish = Pictures::fitted(Pictures::numbered("rever_Fish_%d.png", k + 1));
        // Each fish draws its own speed and start, so they do not move as a shoal. A fraction of
        // 0.5 gives 11.5 s each way, and a start at x 5 for the first two fish or 1055 for the
        // others.
        const float swim = 8 + 7 * Random::fraction();
        const bool fromLeft = k < 2;
        const float startX = fromLeft ? -10 + 30 * Random::fraction() : 1030 + 50 * Random::fraction();
        const Vec2 start{startX, 250 + 100 * Random::fraction()};
        const Vec2 turn{(fromLeft ? 1000 : 10) * FitX(), start.y};
        fish->setPosition(start);
        // Opacity hides the fish while their actions go on; setFish() has only to raise it.
        fish->setOpacity(0);
        fish->runAction(RepeatForever::create(Sequence::create(MoveTo::create(swim, turn), FlipX::create(true),
                                                               MoveTo::create(swim, start), FlipX::create(false))));
        // Squeezes height and width by a tenth in turn. It changes scale alone, so it can run
        // beside the swimming, which changes position and flip.
        fish->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.3f, FitX(), 0.9f * FitY()),
                                                               ScaleTo::create(0.3f, 0.9f * FitX(), FitY()),
                                                               ScaleTo::create(0.3f, FitX(), FitY()))));
        addChild(fish, 0);
        _swimFish[k] = fish;
    }
}

void ReverClean_lvl3::buildTruckAndWastes() {
    // The truck starts small, tilted and far off, and AfterIntro() brings it to full size,
    // upright. RemovTruck() sends it back to these same values.
    _riverTruck = Pictures::addUnscaled(this, "rever_truckClose.png", DesignPos(kTruckAway), 0);
    _riverTruck->setScale(0.2f * FitX(), 0.2f * FitY());
    _riverTruck->setRotation(20);

    // Built now, shown never: only its box, just above the bin, takes drops.
    _marker.build(this, 800, {}, 3);

    for (int n = 1; n <= kWastes; ++n) {
        // Each waste has two sprites. This one is a child of the truck, so it drives, grows and
        // turns with it, and later falls out of the bed.
        Sprite* riding = Pictures::addUnscaled(_riverTruck, Pictures::numbered("rever_waste%d.png", n), {}, 0);
        _truckWastes[n] = riding;

        // The second sprite belongs to the scene and is the one the player handles. It stays
        // hidden until its twin has fallen, except for waste 1.
        Sprite* floating = Pictures::addUnscaled(this, floatingPicture(n), {}, 2);
        _riverWastes[n] = floating;

        if (n == 1) {
            riding->setVisible(false);
            floating->setPosition(riverSlot(1));
            floating->setScale(0.7f * FitMean());
        } else {
            riding->setPosition(DesignPos(kTruckLoad[n]));
            floating->setVisible(false);
            const float x = 637.81f + 148.19f * Random::unit();
            const float y = 344.52f + 33.4f * Random::unit();
            // A scattered point from which the waste drifts to its river slot once it is shown.
            floating->setPosition(x, y);
            floating->setScale(FitMean());
        }
    }

    // Added after the wastes at the same z, so the truck's side covers the load.
    _riverTruckFront = Pictures::addUnscaled(_riverTruck, "rever_truckcloseFront.png", DesignPos(117.96f, 128.49f), 0);

    for (Sprite* waste : _riverWastes) JellyWobble::start(waste);
    // Position 0 holds waste 1 and the last position holds waste kWastes; showWasteHint() relies
    // on both staying there.
    std::iota(_hintOrder.begin(), _hintOrder.end(), 1);
}

void ReverClean_lvl3::buildNet() {
    // Waits to the right at its resting height, so that dropFirstWaste() can slide it in level.
    _netBack = Pictures::addUnscaled(this, "rever_nateback.png", DesignPos(1300, kNetRest.y), 5);
    _netBack->setScale(FitMean());
    // The finger holds the net near its top right corner, with the mesh hanging down to the left.
    _netBack->setAnchorPoint({0.9f, 0.9f});

    // At z 8 with the net's back at 5, which leaves room for a caught waste at 6 between the
    // halves.
    _netFront = Pictures::addUnscaled(this, "rever_natfront.png", DesignPos(kNetFrontRest), 8);
    _netFront->setScale(FitMean());
    _netFront->setVisible(false);
}

// Drives the truck in: it starts at 1.2 s and stops at 3.2 s, with the sound on the same wait but
// as a separate action so that both run together.
void ReverClean_lvl3::AfterIntro() {
    _riverTruck->runAction(Sequence::create(DelayTime::create(1.2f), CCSoundAction::create("truck.mp3", 2)));
    _riverTruck->runAction(Sequence::create(DelayTime::create(1.2f),
                                            Spawn::create(MoveTo::create(2, DesignPos(kTruckStop)),
                                                          ScaleTo::create(2, FitX(), FitY()), RotateTo::create(2, 0)),
                                            DelayTime::create(1)));
    // The bed tips just before the truck comes to rest.
    scheduleOnce([this](float) { RemovTruck(); }, 3, "RemovTruck");
}

// Tips the bed, lets the load fall, sends the truck off and opens the first chore. The wastes fall
// in the truck's own coordinates, so they must be clear of it before it drives away.
void ReverClean_lvl3::RemovTruck() {
    Pictures::swap(_riverTruck, "rever_truckopen.png");
    Pictures::swap(_riverTruckFront, "rever_truckopenFront.png");

    // Three waves, the last wastes out of the bed falling first and fastest.
    float fall = 0.2f;
    // Counting down gives wastes 20 to 18 a fall of 0.2 s, 17 to 9 one of 0.3 s and 8 to 2 one of
    // 0.4 s. Waste 1 is left out, as it already floats.
    for (int g = kWastes; g >= 2; --g) {
        const float x = static_cast<float>(Random::below(156)) - 45;
        _truckWastes[g]->runAction(Sequence::create(MoveTo::create(0, DesignPos(kTruckSlots[g])),
                                                    DelayTime::create(fall),
                                                    MoveTo::create(fall, Vec2(x, -108.63f * FitY())), Hide::create()));
        // Waits 2 * fall, the pause and the drop of the riding twin, so one sprite appears as the
        // other vanishes. The slowest wave is in place after 0.8 + 1.2 = 2 s, before the hint at 3
        // s.
        _riverWastes[g]->runAction(
            Sequence::create(DelayTime::create(2 * fall), Show::create(), MoveTo::create(1.2f, riverSlot(g))));
        if (g == 18 || g == 9) fall += 0.1f;
    }

    // The truck stands open for 1 s and closed for 1 s, then takes 2 s to leave. By the time it
    // closes the last riding waste has been hidden, at 0.8 s.
    _riverTruck->runAction(
        Sequence::create(DelayTime::create(1.0f), Pictures::swapFor("rever_truckClose.png", 1),
                         Spawn::create(MoveTo::create(2, DesignPos(kTruckAway)),
                                       ScaleTo::create(2, 0.2f * FitX(), 0.2f * FitY()), RotateTo::create(2, 20)),
                         Hide::create()));
    _riverTruck->runAction(
        Sequence::create(CCSoundAction::create("TractorTrailer .mp3", 1.0), CCSoundAction::create("truck.mp3", 2)));
    // The front is a sprite of its own, so it needs the same swap at the same moment as the truck.
    _riverTruckFront->runAction(
        Sequence::create(DelayTime::create(1.0f), Pictures::swapFor("rever_truckcloseFront.png", 1)));
    VoiceLine(_riverTruck, 3.0f, 1, 1.9f);

    _riverPhase = kFirstWaste;
    HintHand::rearm(this, 3.0f, [this] { SetHand(); });
}

// Opens the current chore for play and points at it. Phases without a hint do nothing, so a late
// timer is harmless.
void ReverClean_lvl3::SetHand() {
    switch (_riverPhase) {
        case kFirstWaste: {
            // Takes away the last trace of the dimmer. TouchBegan() tests for exactly 0, so waste
            // 1 cannot be picked up before this.
            if (Sprite* overlay = intro()->DimOverlay()) overlay->setOpacity(0);
            // The marker was built without a place. From here on it stands at the bin, and both
            // the landing point and the end of the net hint are read from it.
            _marker.moveTo(DesignPos(kBinMarker));
            setTouchOn();
            const Vec2 w = _riverWastes[1]->getPosition();
            const Vec2 bin = _riverBin->getPosition();
            _hand.path({.from = {w.x, w.y - 40}, .to = {bin.x, bin.y + 35}, .seconds = 1, .turnFrom = 20, .turnTo = 0});
            break;
        }
        case kNet: showWasteHint(); break;
        case kRightValve:
            // Arming goes with the hint, so a tap on the valve during the earlier chores does
            // nothing.
            _rightTurn.arm();
            _hand.pulse(DesignPos(287.29f, 472.77f));
            break;
        case kLeftValve:
            _leftTurn.arm();
            _hand.pulse(DesignPos(94.68f, 469.77f));
            break;
        case kWater:
            Opacity::kMark.Arm(_riverWater);
            _hand.pulse({WindowCentre().x, 260 * FitY()});
            break;
        default: break;
    }
}

// Picks a waste still in the river and shows the way from it to the bin. It is reached when the
// player takes the net, so each new grip can point at another waste.
void ReverClean_lvl3::showWasteHint() {
    // A few passes over the middle of the order, so the hint jumps about;
    // waste 1 and waste 20 stay where they are, so waste 20 comes last.
    for (int pass = 1;; ++pass) {
        // Shuffles positions 1 to kWastes - 2, which hold wastes 2 to 19; both ends of the range
        // keep position 0 and the last one out.
        std::shuffle(_hintOrder.begin() + 1, _hintOrder.begin() + kWastes - 1, RandomBits{});
        // The limit is drawn anew after each pass: the first two passes never end the loop, and it
        // stops somewhere from the third to the sixth.
        if (pass >= static_cast<int>(Random::below(4)) + 3) break;
    }
    // Starts past waste 1, which is never tagged and would otherwise be found every time.
    const auto waiting =
        std::find_if(_hintOrder.begin() + 1, _hintOrder.end(), [this](int n) { return !DoneTag::Is(_riverWastes[n]); });
    if (waiting == _hintOrder.end()) {
        // Every waste is in the bin: there is nothing left to point at.
        _hand.cancel();
        return;
    }
    _hintWaste = *waiting;

    Sprite* waste = _riverWastes[_hintWaste];
    // Holds the waste still, so that it does not drift away from the start of the hand's path.
    waste->stopAllActions();
    const Vec2 from = waste->getPosition() + Vec2(0, -30);
    const Vec2 to = _marker.sprite()->getPosition() + Vec2(0, -20);
    const float distance = from.distance(to);
    log("Distance %f ", distance);
    _hand.path({.from = from,
                .to = to,
                .seconds = HandPath::secondsFor(from, to, 0.7f / 792.36f),
                .turnFrom = 0,
                .turnTo = -30});
}

// Ends a chore or, while netting, a single drop. The netting phase moves on when the count is
// full; each valve moves it on at once.
void ReverClean_lvl3::ToolComplet() {
    switch (_riverPhase) {
        case kTruck:
        case kFirstWaste:
        case kNet:
            // The finger may still be down after a drop, so the net counts as empty again and can
            // catch the next waste in the same drag.
            if (_dragState >= 2) _dragState = kHoldsEmptyNet;
            if (_netDrop.count() == kNetWastes) {
                _riverPhase = kRightValve;
                // Lets go of the net by itself, so further moves do not drag it back while it
                // sinks out of view.
                _dragState = kHoldsNothing;
                _netFront->setVisible(false);
                _netBack->runAction(MoveTo::create(1, Vec2(_netBack->getPositionX(), -500)));
                log("Proccess %d", _riverPhase);
                VoiceLine(_riverTruck, 1, 2, 3.56f);
                HintHand::rearm(this, 1, [this] { SetHand(); });
                StepBurst(_marker.sprite());
            }
            break;
        case kRightValve:
            StepBurst(_rightStream);
            _riverPhase = kLeftValve;
            HintHand::rearm(this, 0.5f, [this] { SetHand(); });
            break;
        case kLeftValve:
            StepBurst(_leftStream);
            _riverPhase = kWater;
            HintHand::rearm(this, 0.5f, [this] { SetHand(); });
            break;
        case kWater: finish(); break;
        default: break;
    }
}

// Turns the scene into the clean river: dirt and basket go, and the fish that have been swimming
// unseen take over from those in the basket.
void ReverClean_lvl3::finish() {
    // A water sound left over from the filter scene ends here at the latest.
    AudioEngine::getInstance()->stopAllEffects();
    _waterDirt->setVisible(false);
    _basketBack->setVisible(false);
    _basketFront->setVisible(false);
    _basketWater->setVisible(false);
    for (Sprite* fish : _basketFish) fish->setVisible(false);
    VoiceEffect(10);
    _riverPhase = kFinished;
    LevelFinish();
    setFish();
}

void ReverClean_lvl3::setFish() {
    // Part-transparent, so the water still shows through them.
    for (Sprite* fish : _swimFish) fish->setOpacity(150);
}

void ReverClean_lvl3::TouchBegan(Touch*) {
    const Vec2 p = touchPoint();
    Sprite* first = _riverWastes[1];
    // The dimmer doubles as a lock on waste 1: the intro leaves it at 1 and the first hint sets it
    // to 0. Without a dimmer the touch is refused.
    Sprite* overlay = intro()->DimOverlay();
    // Only while it floats: once dropped it still lies, shrinking, on the bin
    // marker, and a second drop would count the chore twice.
    if (_riverPhase == kFirstWaste && _dragState == kHoldsNothing && first->getBoundingBox().containsPoint(p) &&
        overlay && overlay->getOpacity() == 0) {
        Effects::play("tap.mp3");
        HintHand::cancelRearm(this);
        Pictures::swap(_riverBin, "rever_dusbinOpen.png");
        _hand.cancel();
        TapBounce::run(first, 0.8f, {FitX(), FitY()}, {FitX(), FitY()});
        _dragState = kHoldsFirstWaste;
        return;
    }
    if (_riverPhase == kNet && _netBack->getBoundingBox().containsPoint(p)) {
        Effects::play("tap.mp3");
        // The net may still be sliding in or pulsing; those actions would pull it away from the
        // finger.
        _netBack->stopAllActions();
        // A pulse cut short leaves the net at an in-between size, so its scale is set afresh.
        FitScale(_netBack);
        _netFront->setVisible(true);
        // The phase is kNet here, so this brings up the hint for one of the remaining wastes.
        SetHand();
        _dragState = kHoldsEmptyNet;
    }
}

// Moves what the finger holds and tests for contact on each move, so catching and dropping happen
// during the drag and do not wait for the release.
void ReverClean_lvl3::TouchMoved(Touch*) {
    const Vec2 p = touchPoint();
    if (_dragState == kHoldsEmptyNet || (_dragState >= 2 && _dragState <= kWastes && _netLoaded)) {
        _netBack->setPosition(p);
        _netFront->setPosition(p + kNetFrontOffset);
        _probe.follow(p, kNetProbeOffset);
    }
    if (_dragState == kHoldsEmptyNet) {
        // The net's front was moved just above, so its box is current. The lowest number wins when
        // several touch: with wastes 5 and 12 both under the net, 5 is caught and the loop ends.
        for (int n = 2; n <= kWastes; ++n) {
            Sprite* waste = _riverWastes[n];
            if (!_netLoaded && !DoneTag::Is(waste) &&
                waste->getBoundingBox().intersectsRect(_netFront->getBoundingBox())) {
                catchWithNet(n);
                break;
            }
        }
    } else if (_dragState == kHoldsFirstWaste) {
        _riverWastes[1]->setPosition(p);
        _probe.follow(p);
        if (_marker.meets(_probe.box())) dropFirstWaste();
    } else if (_dragState >= 2 && _dragState <= kWastes && _netLoaded) {
        Sprite* waste = _riverWastes[_dragState];
        waste->setPosition(p + kNetLoadOffset);
        // Not while it is still hopping into the net.
        if (_marker.meets(_probe.box()) && waste->getNumberOfRunningActions() == 0) emptyNet();
    }
}

// Loads the net with waste n, which must be from 2 to kWastes and not yet binned; TouchMoved()
// checks both.
void ReverClean_lvl3::catchWithNet(int n) {
    Sprite* waste = _riverWastes[n];
    // Ends the wobble and any drift. The wobble would also keep the count of running actions above
    // 0, and the net could then never be emptied.
    waste->stopAllActions();
    // Hidden for 0.4 s, the length of the waste's hop, so the waste is seen jumping in before the
    // front covers it.
    _netFront->setVisible(false);
    _netFront->runAction(Sequence::create(DelayTime::create(0.4f), Show::create()));
    _netBack->runAction(Sequence::create(RotateTo::create(0.1f, -20), RotateTo::create(0.1f, 0)));
    _hand.cancel();
    Effects::play("effect_slurp.mp3");
    _riverBin->runAction(Sequence::create(DelayTime::create(0.5f), Pictures::swapFor("rever_dusbinOpen.png", 1)));
    _netLoaded = true;
    // Between the net's back at 5 and its front at 8.
    reorderChild(waste, 6);
    // The net shows the waste as it looked in the truck; TouchEnded() puts the floating picture
    // back if it is not binned.
    Pictures::swap(waste, Pictures::numbered("rever_waste%d.png", n));
    waste->setScale((n == 9 || n == 13 ? 0.4f : 0.7f) * FitMean());
    waste->runAction(JumpBy::create(0.4f, Vec2(), 20, 1));
    // From now on the drag state is the waste's number, which emptyNet() and TouchEnded() use to
    // find it again.
    _dragState = n;
}

void ReverClean_lvl3::dropFirstWaste() {
    _riverBin->runAction(Sequence::create(DelayTime::create(0.5f), Pictures::swapFor("rever_dustbinclose.png", 1)));
    // Ends the drag although the finger is still down, so the waste stays with its drop action and
    // the release does not return it to the river.
    _dragState = kHoldsNothing;
    _firstDrop.setLanding(_marker.sprite()->getPosition());
    _firstDrop.drop(_riverWastes[1]);
    // Set, not counted up: this chore can end only once.
    _riverPhase = kNet;
    // The net slides in between 0.6 and 1.6 s and then pulses. No hint is scheduled here; the
    // pulse itself invites the player to take it.
    _netBack->runAction(Sequence::create(DelayTime::create(0.6f),
                                         EaseBackOut::create(MoveTo::create(1, DesignPos(kNetRest))),
                                         ScalePulse::create({FitX(), FitY()}, {1.2f * FitX(), 1.2f * FitY()})));
}

// Drops the caught waste into the bin. The waste is looked up first, because ToolComplet()
// overwrites the drag state that holds its number.
void ReverClean_lvl3::emptyNet() {
    Sprite* waste = _riverWastes[_dragState];
    _riverBin->runAction(Sequence::create(DelayTime::create(0.5f), Pictures::swapFor("rever_dustbinclose.png", 1)));
    _netLoaded = false;
    _netDrop.setLanding(_marker.sprite()->getPosition());
    _netDrop.drop(waste);
    // Has to follow the drop, since it reads the drop's count to tell whether this was the last
    // waste.
    ToolComplet();
}

// Returns both halves to rest with the front hidden. It leaves the drag state and the load to the
// caller.
void ReverClean_lvl3::putNetBack() {
    _hand.cancel();
    _netBack->setPosition(DesignPos(kNetRest));
    _netFront->setVisible(false);
    _netFront->setPosition(DesignPos(kNetFrontRest));
}

// Settles whatever the finger still holds; with nothing in hand the release is a tap on a valve or
// the water.
void ReverClean_lvl3::TouchEnded(Touch*) {
    const Vec2 p = touchPoint();
    if (_dragState == kHoldsEmptyNet) {
        putNetBack();
    } else if (_dragState == kHoldsFirstWaste) {
        Pictures::swap(_riverBin, "rever_dustbinclose.png");
        // Let go short of the bin, waste 1 goes back to its slot and the hint returns, so the
        // chore can be tried again.
        _riverWastes[1]->setPosition(riverSlot(1));
        _dragState = kHoldsNothing;
        HintHand::rearm(this, 0.2f, [this] { SetHand(); });
        return;
    } else if (_dragState >= 2 && _dragState <= kWastes) {
        const int n = _dragState;
        // Cancels the delayed Show from catchWithNet(), which would otherwise bring the front back
        // after the net has been put away.
        _netFront->stopAllActions();
        putNetBack();
        Sprite* waste = _riverWastes[n];
        waste->setPosition(riverSlot(n));
        waste->setScale(FitMean());
        // Wastes 2 and 3 use the same picture in the net and in the river, so there is nothing to
        // swap for them.
        if (n >= 4) Pictures::swap(waste, floatingPicture(n));
        _netLoaded = false;
    } else {
        tapChore(p);
        return;
    }
    // The net waits at its rest point, pulsing, for the next catch.
    _dragState = kHoldsNothing;
    // Starts at 1.2 times the fit and returns to it, the reverse of the pulse that first offered
    // the net.
    _netBack->runAction(ScalePulse::create({1.2f * FitX(), 1.2f * FitY()}, {FitX(), FitY()}));
}

// Tries the tap on each chore and returns whether one took it. Arming keeps them in order, so the
// phase need not be tested here.
bool ReverClean_lvl3::tapChore(Vec2 p) {
    if (_rightTurn.hits(p) && _rightTurn.isArmed()) {
        closeValve(_rightTurn, _rightBubbles, _rightStream);
        return true;
    }
    if (_leftTurn.hits(p) && _leftTurn.isArmed()) {
        _leftValve->stopAllActions();
        // Silences what is still playing before the valve turns; it must come first, or it would
        // cut the turn's own sound as well.
        AudioEngine::getInstance()->stopAllEffects();
        closeValve(_leftTurn, _leftBubbles, _leftStream);
        VoiceLine(_leftStream, 1.1f, 3, 1.69f);
        return true;
    }
    // The box is tested first, so a tap elsewhere does not use up the water's mark. Taking the
    // mark also keeps a second tap from pushing the filter scene twice.
    if (_riverWater->getBoundingBox().containsPoint(p) && Opacity::kMark.Take(_riverWater)) {
        _hand.cancel();
        _riverPhase = kWater;
        Director::getInstance()->pushScene(TransitionFadeTiles::create(1.0f, ReverClean2_lvl3::createScene()));
        // This layer's clock stops while the filter scene covers it, so the
        // finish comes just after the way back.
        scheduleOnce([this](float) { ToolComplet(); }, 1.2f, "ToolComplet");
        return true;
    }
    return false;
}

// Turns a valve and dries up its pipe. The step ends when the stream is hidden, so ToolComplet()
// is called from the stream's own sequence.
void ReverClean_lvl3::closeValve(HandleTurn& valve, Sprite* bubbles, Sprite* stream) {
    valve.turn(
        [&] {
            // The blinking has to stop before the bubbles are hidden, or its next Show would bring
            // them back.
            bubbles->stopAllActions();
            bubbles->setVisible(false);
            // The wait of 1 s equals the turnSeconds both valves are built with; change them
            // together.
            stream->runAction(
                Sequence::create(DelayTime::create(1), Hide::create(), CallFunc::create([this] { ToolComplet(); })));
        },
        &_hand);
}

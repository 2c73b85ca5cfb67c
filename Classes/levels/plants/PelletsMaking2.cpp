/*
 * Plays the drying and cyclone stages from one step counter over two layers, the second waiting
 * off to the right. SetHand arms the control of the current step and shows its hint; a drag or a
 * tap does the work, and ToolComplet bursts, advances the step and asks for the next hint or the
 * arrow. Drags of the pot and the match pass through _dragMode from touch to touch, while the
 * other controls are taps. MoveToNext serves the arrow twice, first panning to the second layer
 * and then leaving for the next scene.
 */
#include "Classes/levels/plants/PelletsMaking2.h"

#include <functional>
#include <utility>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/PartPan.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/plants/PelletsMaking3.h"
#include "Classes/levels/plants/PointSpread.h"
#include "Classes/mHelper.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kHandZ = 600;
constexpr int kArrowZ = 50;
// The pot changes depth around this value: 1 while pouring puts it behind the dryer's front, 4
// afterwards puts it before it.
constexpr int kDryerFrontZ = 3;
constexpr int kHeldPotZ = 10;
constexpr int kPouringPotZ = 1;

// The dryer's inlet, where the chips wait and come out.
const Vec2 kInlet{253.41f, 519.7f};
// A design position, passed through DesignPos at each use, whereas kInlet is used raw.
const Vec2 kPotHome{821.5f, 151.83f};
// The pot's front and the held match sit here in their parents' space.
const Vec2 kPotFrontAt{135.54f, 117.95f};

// One factor for both axes, so the picture keeps its proportions whatever the shape of the window.
Sprite* meanScaled(Node* parent, const char* file, Vec2 at) {
    Sprite* sprite = Pictures::addUnscaled(parent, file, at, 0);
    sprite->setScale(FitMean());
    return sprite;
}

}  // namespace

Scene* PelletsMaking2::createScene() { return LevelScene::createSceneOf<PelletsMaking2>(); }

PelletsMaking2::PelletsMaking2() : LevelScene({.voiceSet = 8, .mapLevel = 7, .writesFlag = false}) {}

// Works out where each chip lies, in the pot and on the dryer. The rectangles are written from
// their edges, right minus left and top minus bottom: 195.21 by 57.88 in the pot and 317.44 by
// 38.91 on the dryer.
void PelletsMaking2::SetValue() {
    // The chips in the pot, in the pot's own space.
    _potPile = DesignPos(PointSpread::fill({{42.64f, 184.34f},
                                            {51.24f, 166.43f},
                                            {58.21f, 196.34f},
                                            {61.13f, 176.4f},
                                            {67.61f, 163.91f},
                                            {73.61f, 184.34f}},
                                           {{65.67f, 200.88f}, {45.24f, 169.91f}, {100.69f, 165.94f}}, kChips,
                                           Rect(42.64f, 153.94f, 237.85f - 42.64f, 211.82f - 153.94f)));
    // The pile on top of the dryer.
    _dryerPile = DesignPos(PointSpread::fill({{185.47f, 571.1f},
                                              {229.41f, 561.61f},
                                              {217.9f, 578.07f},
                                              {249.35f, 577.58f},
                                              {286.32f, 577.58f},
                                              {317.28f, 578.55f}},
                                             {{272.86f, 583.09f}, {293.78f, 584.55f}, {267.84f, 600.04f}}, kChips,
                                             Rect(128.57f, 561.61f, 446.01f - 128.57f, 600.52f - 561.61f)));
    log("Pot2_Waste%d", static_cast<int>(_potPile.size()));
    log("Machine2_Waste%d", static_cast<int>(_dryerPile.size()));
}

void PelletsMaking2::BuildLevel() {
    _step = kPour;
    // Has to come before the dryer layer, which makes one pair of chips for each place in the
    // pot's pile.
    SetValue();

    Pictures::add(this, "common_bg2.png", WindowCentre(), 0);
    buildDryerLayer();
    buildCycloneLayer();

    _hand.build(this, kHandZ);
    AddDimOverlay()->setOpacity(0);
    _arrow.build(this, kArrowZ);

    VoiceLine(this, 1, 2, 3.09f);
    rearm(1);
}

// Builds the first stage. Apart from the pot, the controls start with the used mark and wait for
// SetHand to arm them.
void PelletsMaking2::buildDryerLayer() {
    _dryerLayer = Layer::create();
    addChild(_dryerLayer, 0);
    Layer* d = _dryerLayer;

    Pictures::add(d, "pellets_Sawdust_Dryer.png", DesignPos(275.94f, 341.52f), 0);
    Pictures::add(d, "pellets_Sawdust_Dryer_Front.png", {275.39f, 343.07f}, kDryerFrontZ);
    _dryerSwitch = Pictures::add(d, "pellets_Sawdust_DryerHandle_off.png", DesignPos(174.61f, 370.95f), 0);
    _dryerSwitch->setOpacity(Opacity::kMark.used);
    Pictures::add(d, "pellets_fire_Wood.png", DesignPos(258.92f, 205.74f), 0);
    _fireLight = Pictures::add(d, "pellets_fire_animfire_light.png", DesignPos(242.87f, 283.08f), 0);
    _fireLight->setVisible(false);
    _fire = Pictures::add(d, "pellets_fire_anim1.png", DesignPos(254.87f, 292.07f), 0);
    _fire->setVisible(false);
    // The flames run from the start while hidden, so light() only has to show the sprite.
    _fire->runAction(RepeatForever::create(Animate::create(Pictures::frames("pellets_fire_anim%d.png", 1, 4, 0.1f))));
    _matchBox = Pictures::add(d, "pellets_matchesBox.png", DesignPos(462.55f, 487.76f), 0);
    _matchBox->setOpacity(Opacity::kMark.used);
    Pictures::add(d, "Fire_Pipe.png", DesignPos(753.08f, 421.37f), 0);

    const HandleTurn::Values turn{.turnSeconds = 1.5f, .degrees = 360};
    Sprite* handle = Pictures::add(d, "Comman_Machinehandle.png", {586.38f, 452.89f}, 0);
    handle->setOpacity(Opacity::kMark.used);
    _handle1.build(handle, turn, CCSoundAction::timed);
    handle = Pictures::add(d, "Comman_Machinehandle.png", {858.93f, 414.95f}, 0);
    handle->setOpacity(Opacity::kMark.used);
    _handle2.build(handle, turn, CCSoundAction::timed);

    _potShadow = Pictures::add(d, "Pot_Shadow.png", DesignPos(780.65f, 109.36f), 0);
    // Armed from the start: it may be dragged before its first hint.
    _pot = Pictures::add(d, "Common_Pot.png", DesignPos(kPotHome), 0);
    _pot->setOpacity(Opacity::kMark.armed);
    // Each chip exists twice with the same picture, once in the pot and once at the inlet, and
    // pour() swaps one for the other. The ten pictures repeat: i = 0 gives 1, i = 9 gives 10 and i
    // = 10 gives 1 again.
    for (size_t i = 0; i < _potPile.size(); ++i) {
        const std::string chip = Pictures::numbered("pellets_wood_cut%d.png", static_cast<int>(i % 10) + 1);
        _dryerChips.push_back(Pictures::add(d, chip, kInlet, 0));
        _potChips.push_back(Pictures::add(_pot, chip, _potPile[i], 0));
    }
    // At depth 3 inside the pot it covers the chips, which are at 0.
    _potFront = Pictures::addUnscaled(_pot, "Common_Pot_Front.png", kPotFrontAt, 3);

    _marker.build(this, 10, DesignPos(90.14f, 628), 3);

    _heldMatch = Pictures::addUnscaled(d, "pellets_matches2.png", kPotFrontAt, 3);
    // Held by its lower right corner, so that corner follows the finger.
    _heldMatch->setAnchorPoint({1, 0});
    _heldMatch->setVisible(false);
}

// Builds the second stage. Nearly everything has the same depth, so what is added later is drawn
// on top: the powder comes between the pot and the pot's front and seems to lie inside it.
void PelletsMaking2::buildCycloneLayer() {
    _cycloneLayer = Layer::create();
    // Waiting off to the right until the pan.
    _cycloneLayer->setPosition(1300, 0);
    addChild(_cycloneLayer, 0);
    Layer* c = _cycloneLayer;

    meanScaled(c, "pellet_3pipe_1.png", DesignPos(185.96f, 426.88f));
    meanScaled(c, "cyclone_sepat_leg.png", {868.41f, 439.41f});
    Pictures::add(c, "Pot_Shadow.png", DesignPos(784.05f, 107.41f), 0);
    Pictures::add(c, "Common_Pot.png", DesignPos(833.5f, 135.86f), 0);
    _cyclone = Pictures::addUnscaled(c, "cyclone_sepat1.png", DesignPos(832.53f, 340.96f), 0);
    _cyclone->setAnchorPoint({0.5f, 1});
    // Out of sight until spinCyclone grows it; the powder below waits at opacity 0 in the same
    // way.
    _cyclone->setScale(0);
    _powder = Pictures::addUnscaled(c, "pellets_wood_Powder.png", DesignPos(834.96f, 155.32f), 0);
    _powder->setAnchorPoint({0.5f, 0.1f});
    _powder->setOpacity(0);
    _powder->setScale(0.8f);
    meanScaled(c, "cyclone_sepat_Hot_Air_Dryer.png", DesignPos(834.96f, 525.7f));
    Pictures::add(c, "Common_Pot_Front.png", DesignPos(833.5f, 135.86f), 0);
    meanScaled(c, "pellet_3pipe_2.png", DesignPos(667.32f, 414.89f));
    meanScaled(c, "cyclone_sepatMOter.png", {473.06f, 205.29f});
    _motorSwitch = Pictures::add(c, "Motter_Off.png", DesignPos(487.52f, 188.72f), 0);
    _motorSwitch->setOpacity(Opacity::kMark.used);

    const HandleTurn::Values turn{.turnSeconds = 1.5f, .degrees = 360};
    const std::pair<HandleTurn*, Vec2> handles[] = {
        {&_handle3, {46.21f, 396.4f}}, {&_handle4, {313.39f, 349.95f}}, {&_handle5, {641.7f, 475.76f}}};
    for (const auto& [turner, at] : handles) {
        Sprite* handle = Pictures::add(c, "Comman_Machinehandle.png", DesignPos(at), 0);
        handle->setOpacity(Opacity::kMark.used);
        turner->build(handle, turn, CCSoundAction::timed);
    }
    Sprite* lever = Pictures::add(c, "cyclone_sepat_handle.png", DesignPos(833.5f, 324.5f), 0);
    lever->setAnchorPoint({0.1f, 0.1f});
    lever->setOpacity(Opacity::kMark.used);
    // A quarter turn, not a full one.
    _cycloneTurn.build(lever, {.turnSeconds = 0.4f, .degrees = 90}, CCSoundAction::timed);
}

// Asks for SetHand after the delay. The step is read when the hint comes, not when it is asked
// for.
void PelletsMaking2::rearm(float delay) {
    HintHand::rearm(this, delay, [this] { SetHand(); });
}

// Arms the control of the current step and shows how to use it: a path for the two drags, a pulse
// for the taps. Steps that belong to a handle go through the default branch.
void PelletsMaking2::SetHand() {
    switch (_step) {
        case kPour:
            Opacity::kMark.Arm(_pot);
            _hand.path({.from = DesignPos(670, 145.35f),
                        .to = DesignPos(240, 554.15f),
                        .seconds = 1.5f,
                        .turnFrom = 80,
                        .turnTo = 0,
                        .turnShowsAndHides = false,
                        .pause = 0.2f});
            break;
        case kLight:
            Opacity::kMark.Arm(_matchBox);
            _hand.path({.from = DesignPos(463.52f, 434.83f),
                        .to = DesignPos(256.49f, 203.23f),
                        .seconds = 1,
                        .turnFrom = 0,
                        .turnTo = -50,
                        .turnShowsAndHides = false,
                        .pause = 0.2f});
            break;
        case kDryerSwitch:
            Opacity::kMark.Arm(_dryerSwitch);
            _hand.pulse(DesignPos(159.53f, 353.44f));
            break;
        case kMotor:
            Opacity::kMark.Arm(_motorSwitch);
            _hand.pulseBelow(_motorSwitch);
            break;
        default:
            if (HandleTurn* handle = handleOf(_step)) {
                handle->arm();
                _hand.pulseBelow(handle->sprite());
            }
            break;
    }
}

// Gives the handle that a step turns, or null for a step without one. The cyclone's lever counts
// as a handle, so SetHand and ToolComplet treat it like the others.
HandleTurn* PelletsMaking2::handleOf(int step) {
    switch (step) {
        case kHandle1: return &_handle1;
        case kHandle2: return &_handle2;
        case kHandle3: return &_handle3;
        case kHandle4: return &_handle4;
        case kHandle5: return &_handle5;
        case kCyclone: return &_cycloneTurn;
        default: return nullptr;
    }
}

// Ends the current step: settles the sounds, bursts where the work was done, advances the step and
// asks for what comes next.
void PelletsMaking2::ToolComplet() {
    log("Proccse %d", _step);
    // After kCyclone the step is past the range, so a further call does nothing but log.
    if (_step < kPour || _step > kCyclone) return;

    // Every burst lands on the scene layer; the cyclone layer's controls are
    // where they show once the pan is over.
    Vec2 burstAt;
    // Covers each step with a handle; the switch then sets the place for the rest. The cyclone's
    // lever has moved by now, and the burst follows it.
    if (HandleTurn* handle = handleOf(_step)) burstAt = handle->sprite()->getPosition();
    switch (_step) {
        case kPour:
            // Cuts the pouring sound.
            AudioEngine::getInstance()->stopAllEffects();
            burstAt = kInlet;
            break;
        case kLight: burstAt = _fire->getPosition(); break;
        case kDryerSwitch:
            // Ends the loop that switchDryer began and leaves the fire's crackle running.
            Effects::stop(_loopSoundId);
            burstAt = kInlet;
            break;
        case kMotor: burstAt = _motorSwitch->getPosition(); break;
        case kCyclone:
            // Ends the motor's loop too.
            AudioEngine::getInstance()->stopAllEffects();
            Pictures::swap(_motorSwitch, "Motter_Off.png");
            break;
        default: break;
    }
    StepBurst(burstAt);
    const int done = _step++;

    if (done == kPour) {
        // Runs before the pot swings back, so it travels home in front of the dryer's front at 3.
        _dryerLayer->reorderChild(_pot, 4);
        _pot->reorderChild(_potFront, 5);
    }
    // These two steps close a stage, and the arrow takes the place of a hint.
    if (done == kHandle2 || done == kCyclone)
        _arrow.enter(dimOverlay(), 1, 1.5f);
    else
        rearm(1);
}

// Starts a drag if the finger is on an armed pot or match box. Cancelling the pending hint as well
// as the visible one keeps the hand from coming up in the middle of the drag.
void PelletsMaking2::TouchBegan(Touch*) {
    const Vec2 p = touchPoint();
    if (Opacity::kMark.IsArmed(_pot) && _pot->getBoundingBox().containsPoint(p)) {
        Effects::play("tap.mp3");
        _hand.cancel();
        HintHand::cancelRearm(this);
        _potShadow->setVisible(false);
        _marker.show();
        _dryerLayer->reorderChild(_pot, kHeldPotZ);
        _dragMode = kHoldsPot;
    }
    if (Opacity::kMark.IsArmed(_matchBox) && _matchBox->getBoundingBox().containsPoint(p)) {
        Effects::play("machis.mp3");
        _hand.cancel();
        HintHand::cancelRearm(this);
        _dragMode = kHoldsMatch;
        _heldMatch->setPosition(p);
        _heldMatch->setVisible(true);
    }
}

// A drag does its work as soon as it reaches its goal, without waiting for the finger to lift.
// pour() and light() both clear _dragMode, so further moves of the same touch do nothing.
void PelletsMaking2::TouchMoved(Touch*) {
    const Vec2 p = touchPoint();
    if (_dragMode == kHoldsPot) {
        _pot->setPosition(p);
        if (_marker.reachedBy(_pot->getBoundingBox())) pour();
    } else if (_dragMode == kHoldsMatch) {
        _heldMatch->setPosition(p);
        // Compares the match's box with the fire's position in the same layer; the visibility test
        // lets the fire be lit only once.
        if (!_fire->isVisible() && _heldMatch->getBoundingBox().containsPoint(_fire->getPosition())) light();
    }
}

// A touch that ends a drag stops here and is not tried as a tap on a control.
void PelletsMaking2::TouchEnded(Touch*) {
    const Vec2 p = touchPoint();
    if (_arrow.tap(
            p, [this] { MoveToNext(); }, true))
        rearm(1.4f);
    // Still set only if the match never reached the wood. The box remains armed, so another match
    // can be taken at once.
    if (_dragMode == kHoldsMatch) {
        _dragMode = kHoldsNothing;
        dropMatch();
        rearm(1.5f);
        return;
    }
    if (_dragMode == kHoldsPot) {
        releasePot();
        return;
    }
    tapControl(p);
}

// Empties the pot onto the dryer. Several actions run side by side on the pot, the chips and the
// shadow, and they are kept together by their delays alone.
void PelletsMaking2::pour() {
    // Disarmed first, so the pot cannot be picked up again while it pours or later.
    _pot->setOpacity(Opacity::kMark.used);
    _marker.hide();
    _dragMode = kHoldsNothing;

    _pot->setPosition(DesignPos(131.49f, 710.36f));
    _dryerLayer->reorderChild(_pot, kPouringPotZ);
    // The sound begins as the half-second tilt ends, 0.2 seconds before the first chip leaves.
    _pot->runAction(Sequence::create(DelayTime::create(0.5f), CCSoundAction::create("sand_pouring.mp3", 9.98)));
    _pot->runAction(Sequence::create(EaseBackOut::create(RotateTo::create(0.5f, 80)), DelayTime::create(1.6f)));

    // The last chip first; each leaves the pot no or a tenth of a second
    // after the one before, so the pour takes a different time each play.
    float leave = 0.7f;
    for (size_t k = _potChips.size(); k-- > 0;) {
        // A chip falls for one second in the pot's space and vanishes by shrinking to nothing. Its
        // twin waits leave + 1, the same moment, and then slides from the inlet to its place on
        // the pile.
        _potChips[k]->runAction(Sequence::create(DelayTime::create(leave),
                                                 MoveTo::create(1, DesignPos(270.2f, 216.19f)), ScaleTo::create(0, 0)));
        // The two piles are filled separately, so the index is checked against the chips and
        // places of the dryer.
        if (k < _dryerChips.size() && k < _dryerPile.size()) {
            _dryerChips[k]->runAction(Sequence::create(DelayTime::create(leave + 1), ScaleTo::create(0, FitX(), FitY()),
                                                       MoveTo::create(0.1f, _dryerPile[k])));
        }
        // With 50 chips, leave ends between 0.7 and 0.7 + 50 * 0.1 = 5.7 seconds.
        if (Random::next() % 2 == 0) leave += 0.1f;
    }
    // By leave + 1 each chip has vanished from the pot, whichever delays came up, so the step can
    // end before the pot swings back.
    _pot->runAction(Sequence::create(DelayTime::create(leave + 1), CallFunc::create([this] { ToolComplet(); }),
                                     EaseBackInOut::create(RotateTo::create(0.5f, 0)),
                                     MoveTo::create(0.3f, DesignPos(kPotHome))));
    // The pot needs 0.5 seconds to turn back and 0.3 to move home, so the shadow returns at leave
    // + 1 + 0.8, just as the pot lands.
    _potShadow->runAction(Sequence::create(DelayTime::create(leave + 1.8f), Show::create()));
}

// Puts back a pot let go short of the marker. It stays armed and can be taken again at once; the
// hint has to be asked for anew because picking the pot up cancelled it.
void PelletsMaking2::releasePot() {
    _dragMode = kHoldsNothing;
    _pot->setPosition(DesignPos(kPotHome));
    _potShadow->setVisible(true);
    _marker.hide();
    rearm(1.5f);
}

void PelletsMaking2::light() {
    _matchBox->setOpacity(Opacity::kMark.used);
    _fireLight->setVisible(true);
    _fire->setVisible(true);
    // Cleared here so that lifting the finger does not drop a second match.
    _dragMode = kHoldsNothing;
    // Not kept: the crackle runs until the next stop of every effect.
    Effects::loop("sc6_fire_amb1.mp3");
    dropMatch();
    ToolComplet();
}

// Swaps the held match for a spent one at the same spot. Both are held by the same corner, so the
// picture does not jump; the new one falls below the screen in a second.
void PelletsMaking2::dropMatch() {
    Sprite* spent = Pictures::addUnscaled(this, "pellets_matches3.png", _heldMatch->getPosition(), 10);
    spent->setAnchorPoint({1, 0});
    _heldMatch->setVisible(false);
    spent->runAction(MoveTo::create(1, Vec2(spent->getPositionX(), -200)));
}

bool PelletsMaking2::tapControl(Vec2 p) {
    // The first armed control under the finger, in this order; the others
    // are not tried.
    const std::pair<Sprite*, std::function<void()>> controls[] = {
        {_dryerSwitch, [this] { switchDryer(); }},     {handle1(), [this] { turnHandle(_handle1); }},
        {handle2(), [this] { turnHandle(_handle2); }}, {handle3(), [this] { turnHandle(_handle3); }},
        {handle4(), [this] { turnHandle(_handle4); }}, {_motorSwitch, [this] { startMotor(); }},
        {handle5(), [this] { turnHandle(_handle5); }}, {cycloneHandle(), [this] { spinCyclone(); }},
    };
    for (const auto& [control, use] : controls) {
        if (Opacity::kMark.IsArmed(control) && control->getBoundingBox().containsPoint(p)) {
            use();
            return true;
        }
    }
    return false;
}

// Sinks the chips one after another and ends the step by a timer set to match.
void PelletsMaking2::switchDryer() {
    _hand.cancel();
    HintHand::cancelRearm(this);
    _dryerSwitch->setOpacity(Opacity::kMark.used);
    _dryerSwitch->runAction(Animate::create(Animation::createWithFiles(
        {"pellets_Sawdust_DryerHandle_off.png", "pellets_Sawdust_DryerHandle_ON.png"}, 0.2f)));
    // Chip i starts at 0.3 + 0.15 * i and takes 0.2 + 0.4 seconds. Of 50 chips the last starts at
    // 7.65 and is gone at 8.25, which is also 0.3 + 0.15 * 50 + 0.45. Change these numbers and the
    // formula below together.
    float sink = 0.3f;
    for (Sprite* chip : _dryerChips) {
        chip->runAction(
            Sequence::create(DelayTime::create(sink), MoveBy::create(0.2f, Vec2(0, -40)), ScaleTo::create(0.4f, 0)));
        sink += 0.15f;
    }
    _loopSoundId = Effects::loop("dustremove.mp3");
    // As the last chip is gone.
    const float dried = 0.3f + 0.15f * static_cast<float>(_dryerChips.size()) + 0.45f;
    scheduleOnce([this](float) { ToolComplet(); }, dried, "ToolComplet");
}

// The delay equals the 1.5 turnSeconds given to the handles. The hint hand is passed to the turn
// rather than cancelled here.
void PelletsMaking2::turnHandle(HandleTurn& handle) {
    HintHand::cancelRearm(this);
    handle.turn(
        [this, &handle] {
            handle.sprite()->runAction(
                Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { ToolComplet(); })));
        },
        &_hand);
}

// The loop plays on past the end of this step, until the cyclone's step stops all effects.
void PelletsMaking2::startMotor() {
    _loopSoundId = Effects::loop("machine_2.mp3");
    Effects::play("tap.mp3");
    _hand.cancel();
    HintHand::cancelRearm(this);
    _motorSwitch->setOpacity(Opacity::kMark.used);
    // The press takes 0.6 seconds and then ends the step; the picture changes in a second action
    // beside it, from 0.4 seconds on.
    _motorSwitch->runAction(Sequence::create(ScaleTo::create(0.3f, 0.8f * FitMean()),
                                             ScaleTo::create(0.3f, FitX(), FitY()),
                                             CallFunc::create([this] { ToolComplet(); })));
    _motorSwitch->runAction(Sequence::create(DelayTime::create(0.4f), Pictures::swapFor("Motter_on.png", 0.2f)));
}

// The lever, the cyclone and the powder run side by side from one callback, and the powder's
// sequence ends the step.
void PelletsMaking2::spinCyclone() {
    HintHand::cancelRearm(this);
    _cycloneTurn.turn(
        [this] {
            cycloneHandle()->runAction(MoveTo::create(0.4f, DesignPos(839.5f, 327.01f)));
            // Grown at 0.4 + 0.2 = 0.6 seconds, then seven rounds of three frames at 0.3 each, 6.3
            // seconds in all, so it hides at 6.9.
            _cyclone->runAction(Sequence::create(
                DelayTime::create(0.4f), ScaleTo::create(0.2f, FitX(), FitY()),
                Repeat::create(Animate::create(Pictures::frames("cyclone_sepat%d.png", 1, 3, 0.3f)), 7),
                Hide::create()));
            _powder->runAction(
                Sequence::create(DelayTime::create(0.5f), CCSoundAction::create("Pellet_Falling.mp3", 6.4)));
            // 0.6 + 6.3 = 6.9 seconds, so the powder is full as the cyclone disappears. Keep the
            // two sums equal.
            _powder->runAction(Sequence::create(DelayTime::create(0.6f), FadeTo::create(6.3f, 255),
                                                CallFunc::create([this] { ToolComplet(); })));
        },
        &_hand);
}

// The dryer layer's tag remembers whether the pan has been done: the first call pans to the
// cyclone stage, the next leaves the scene.
void PelletsMaking2::MoveToNext() {
    if (_dryerLayer->getTag() != kPannedTag) {
        _dryerLayer->setTag(kPannedTag);
        PartPan::run(_dryerLayer, _cycloneLayer, dimOverlay(), &_arrow);
        _potShadow->setVisible(false);
        _pot->setVisible(false);
        VoiceLine(this, 1, 3, 3.29f);
        // Replaces the hint the arrow's tap asked for, so it comes once, as
        // the pan ends.
        rearm(1);
        // Set after the hint is asked for, yet in time, as SetHand reads the step only when the
        // delay is over.
        _step = kHandle3;
        return;
    }
    mHelper::showFullScreenAd();
    // Sounds outlive the scene that started them, so the last kept loop is stopped before the
    // change.
    Effects::stop(_loopSoundId);
    if (Scene* mill = PelletsMaking3::createScene())
        Director::getInstance()->replaceScene(mill);
    else
        logWarning("PelletsMaking2: no mill scene to go on to");
}

/*
 * Runs a scene in two halves, a pellet mill and a packing line, with _step deciding which hint and
 * control come next. BuildLevel creates both layers at once and parks the packing one off to the
 * right. Dragging the pot into the ring starts pour, whose timed actions end in ToolComplet;
 * SetHand then arms the mill handle, and its tap begins GenratsPellats, which repeats through the
 * last pellet of each batch. The first batch also schedules the side handle's hint, and that
 * handle brings in the arrow. After MoveToNext pans across, SetHand and ToolComplet hand over to
 * _line.
 */
#include "Classes/levels/plants/PelletsMaking3.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/PartPan.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/plants/LandAndGo.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kHandZ = 600;
constexpr int kArrowZ = 50;
constexpr int kRingZ = 10;
// Between the bottom pot's back at 0 and the base and pot front at 3, so a pellet comes out from
// behind the base and drops inside the pot.
constexpr int kPelletZ = 1;
// Names the one-shot timer that tapControl sets for the first batch; later batches come from a
// pellet's action and do not use it.
const char* const kBatchKey = "GenratsPellats";

// In design units, so it has to go through DesignPos wherever the pot is placed: in buildMill,
// pour and releasePot.
const Vec2 kPotHome{149.64f, 164.32f};
// The pellets set out from the mill's outlet at this height and land, raw,
// in the bottom pot between these two.
constexpr float kOutletY = 330;
constexpr float kLandingY = 170;
constexpr float kLandingSpread = 10;

// Turning and scaling pivot on the anchor, so the pour stream grows from its upper left end and
// the press arm swings from near its top.
Sprite* anchored(Node* parent, const std::string& picture, Vec2 at, int z, Vec2 anchor) {
    Sprite* s = Pictures::add(parent, picture, at, z);
    s->setAnchorPoint(anchor);
    return s;
}

}  // namespace

Scene* PelletsMaking3::createScene() { return LevelScene::createSceneOf<PelletsMaking3>(); }

// The level's flag is the packing line's to write, from its table.
PelletsMaking3::PelletsMaking3() : LevelScene({.voiceSet = 8, .mapLevel = 7, .writesFlag = false}) {}

// Reads no member, so the table can be had without a scene; the standard points are taken first
// and then the sealer ring is overridden.
BaggingLine::Values PelletsMaking3::PackingValues() {
    BaggingLine::Values v;
    v.points = BaggingLine::Points::Standard();
    // Across in design units, up in pixels.
    v.points.sealerRing = {503.57f * FitX(), 186.28f};
    v.flag = "Level8";
    v.sealedBag = "pallets_Close.png";
    v.hopperPrompt = 6;
    v.flowOnce = {"pallets_anim_out%d.png", 1, 6};
    v.flowLoop = {"pallets_anim_out%d.png", 4, 6};
    v.scaleSound = "";
    v.onScale = {4, 6};
    v.beltPrompt = {.number = 5, .delay = 2, .seconds = 1.85f, .saidByScene = true};
    v.releaseHintDelay = 1.5f;
    v.backOnScale = {4, 5};
    v.dust = {};
    v.rains = true;
    v.rain = BaggingLine::Rain{};
    v.tick = "";
    v.beltHumDelay = 0.8f;
    return v;
}

BaggingLine::Look PelletsMaking3::PackingLook() {
    BaggingLine::Look look;
    look.frontRollerZ = 1;
    look.tableZ = 3;
    look.hopperFull = "pallets_hopper_full.png";
    look.hopperFullAt = {225.36f, 504.22f};
    look.hopperFrontZ = 8;
    look.flow = "pallets_anim_out1.png";
    look.handleZ = 9;
    look.counterZ = 4;
    look.weightNudge = {0, 0};
    look.bagBack = "pallets_Back.png";
    look.bagFront = "pallets_Front.png";
    look.bagFill = "palletsfill_packet.png";
    look.bag = {6, 6};
    look.fillAt = {50.75f, 100};
    return look;
}

void PelletsMaking3::BuildLevel() {
    _background = Pictures::add(this, "common_bg2.png", WindowCentre(), 0);
    _millLayer = Layer::create();
    addChild(_millLayer, 0);
    buildMill();

    _millRing.build(this, kRingZ, DesignPos(298.65f, 624.59f), 3);
    // Starts fully clear; the arrow's entrance and the pan are both given this overlay later.
    AddDimOverlay()->setOpacity(0);
    _arrow.build(this, kArrowZ);
    _hand.build(this, kHandZ, DesignPos(250, 130.35f), -55);
    _hand.sprite()->setVisible(true);
    // The packing line gets the mill's own hint hand, so both halves share one hand.
    _nodes.hand = &_hand;

    _packLayer = Layer::create();
    _packLayer->setPosition(1300, 0);
    addChild(_packLayer, 3);
    _nodes.packLayer = _packLayer;
    buildPacking();
    buildHopperPellets();

    // Has to follow buildPacking and buildHopperPellets, because _nodes is handed over here and
    // they fill it. The callback leads back to the scene's SetHand, which forwards to the line
    // once the mill's steps are over.
    _line.build(
        this, _step, [this] { SetHand(); }, _nodes, PackingValues());
    // Bag 1 slides in on the packing layer while it is still off to the right.
    _line.BringBag();
    VoiceEffect(4);
    SetHand();
}

void PelletsMaking3::buildMill() {
    Layer* mill = _millLayer;
    Pictures::add(mill, "pellet_top_pot_Shadow.png", DesignPos(478.6f, 361.46f), 0);
    Pictures::add(mill, "pellet_botum_pot_back.png", DesignPos(491.09f, 116.41f), 0);
    Pictures::add(mill, "pellet_pipe.png", DesignPos(470.66f, 216.68f), 0);
    // Holds 0 to 14 in order; GenratsPellats later shuffles entries 1 to 14 and subtracts 1 to get
    // an index into _startPoints.
    for (int i = 0; i < kStartPoints; ++i) _startOrder[static_cast<size_t>(i)] = i;
    const float xs[kStartPoints] = {422.67f, 374.68f, 404.67f, 440.18f, 476.01f, 510.54f, 538.43f, 571.99f,
                                    460.61f, 496.6f,  559.99f, 526.43f, 391.7f,  362.68f, 587};
    for (size_t i = 0; i < _startPoints.size(); ++i) _startPoints[i] = DesignPos(xs[i], kOutletY);
    Pictures::add(mill, "pellet_base.png", DesignPos(472.12f, 332.52f), 3);
    Pictures::add(mill, "pellet_botum_pot_front.png", DesignPos(491.09f, 116.41f), 3);
    Pictures::add(mill, "pellet_top_pot_back.png", DesignPos(471.47f, 486.22f), 0);
    _topPotFill = Pictures::addUnscaled(mill, "pellet_top_pot_fill.png", DesignPos(470.98f, 593.06f), 0);
    _topPotFill->setScale(0.8f);
    // Clear while the pot is empty. pour fades it in to 255, and GenratsPellats later reads this
    // opacity to recognise the first batch.
    _topPotFill->setOpacity(0);
    Pictures::add(mill, "pellet_top_pot_front.png", DesignPos(471.47f, 486.22f), 3);

    const HandleTurn::Values turn{.turnSeconds = 1.5f, .degrees = 360};
    Sprite* handle = Pictures::add(mill, "Comman_Machinehandle.png", DesignPos(478.12f, 473.74f), 3);
    // Both handles start in the used state, and SetHand arms them one at a time when their step
    // comes.
    handle->setOpacity(Opacity::kMark.used);
    _millTurn.build(handle, turn, CCSoundAction::timed);
    Pictures::add(mill, "Pellet_side_pipe.png", DesignPos(903.38f, 138.86f), 3);
    handle = Pictures::add(mill, "Comman_Machinehandle.png", DesignPos(911.97f, 130.35f), 3);
    handle->setOpacity(Opacity::kMark.used);
    _sideTurn.build(handle, turn, CCSoundAction::timed);

    _potShadow = Pictures::add(mill, "Pot_Shadow.png", DesignPos(108.65f, 109.36f), 0);
    _pot = Pictures::add(mill, "Common_Pot.png", DesignPos(kPotHome), 3);
    _pot->setOpacity(Opacity::kMark.armed);
    _pourStream = anchored(mill, "pellet_puring_1.png", DesignPos(325.23f, 710.36f), 3, {0.1f, 0.9f});
    // Hidden by its zero scale until pour grows it to the screen's fit factors.
    _pourStream->setScale(0);
    // The powder and the front are children of the pot, placed in its own coordinates and left
    // unscaled, so they follow it when it is dragged or tipped.
    _powder = Pictures::addUnscaled(_pot, "pellets_wood_Powder.png", {133.92f, 167.88f}, 0);
    _potFront = Pictures::addUnscaled(_pot, "Common_Pot_Front.png", {135.54f, 117.95f}, 3);
}

void PelletsMaking3::buildPacking() {
    Layer* pack = _packLayer;
    Pictures::add(pack, "organic_topPipe.png", DesignPos(517, 705), 0);
    _nodes.sealerLever = Pictures::add(pack, "Pipe_Handle_Off.png", {804.02f, 725.44f}, 5);
    _nodes.sealerLever->setOpacity(Opacity::kMark.used);
    _packRing.build(pack, kRingZ, DesignPos(298.65f, 624.59f), 3);
    _nodes.packRing = &_packRing;
    Sprite* arm = anchored(pack, "organic_packing_part1.png", DesignPos(798.97f, 636.51f), 5, {0.5f, 0.9f});
    arm->setRotation(30);
    Sprite* jaw = Pictures::addUnscaled(arm, "organic_packing_part2.png", {20.58f, 16.65f}, -1);
    jaw->setAnchorPoint({0.8f, 0.9f});
    // Cancels the 30 degrees inherited from the arm, so the jaw hangs straight while the arm
    // leans.
    jaw->setRotation(-30);
    _nodes.pressArm = arm;
    _nodes.pressJaw = jaw;

    // Must come before the next line, which uses the slatLeft node that this call supplies.
    BaggingLine::BuildPacking(pack, PackingLook(), _nodes);
    // Stays hidden until MoveToNext shows it, 1 s into the pan.
    _nodes.slatLeft->setVisible(false);
}

// It never pours here: the pellets rain instead. They wait in the hopper,
// behind its front, at one of three spots by their picture.
void PelletsMaking3::buildHopperPellets() {
    const Vec2 spots[] = {DesignPos(219.03f, 405.89f), DesignPos(243.35f, 420.32f), DesignPos(232.49f, 412.37f)};
    for (int i = 0; i < kHopperPellets; ++i) {
        const int r = static_cast<int>(Random::below(5));
        // With r from 0 to 4, 0 goes to the first spot, 1 and 3 to the second, 2 and 4 to the
        // third. So r = 3 shows picture 4 at the second spot, and about two fifths of the pellets
        // land on each of the last two spots.
        const Vec2 at = r == 0 ? spots[0] : (r % 2 == 1 ? spots[1] : spots[2]);
        Sprite* pellet = Pictures::addUnscaled(_packLayer, Pictures::numbered("Pellets_use%d.png", r + 1), at, 5);
        pellet->setAnchorPoint({0.5f, 1});
        _nodes.rain.push_back(pellet);
    }
}

// Besides moving the hand, this arms the handles, so a handle cannot be used until its hint has
// been given. It is called again after delays, and _step tells it which hint is due.
void PelletsMaking3::SetHand() {
    switch (_step) {
        case kPotToMill:
            _hand.path({.from = DesignPos(250, 130.35f),
                        .to = DesignPos(496.92f, 538.18f),
                        .seconds = 2,
                        .turns = true,
                        .turnFrom = -55,
                        .turnTo = 0,
                        .turnShowsAndHides = true,
                        .pause = std::nullopt});
            break;
        case kPowderIn:
            _hand.pulseBelow(millHandle());
            _millTurn.arm();
            // Moves on at once, so that the next call, which the first batch schedules, arms the
            // side handle instead of this one again.
            _step = kHandleArmed;
            break;
        case kHandleArmed:
            _hand.pulse(DesignPos(864.95f, 134.81f), 90);
            _sideTurn.arm();
            break;
        default: _line.SetHand(); break;
    }
}

// Reached from the pot's action about 9.4 s after the pour begins, when the fill's fade has ended
// at 9.2 s. Steps past the pot belong to the packing line.
void PelletsMaking3::ToolComplet() {
    if (_step != kPotToMill) {
        _line.ToolComplet();
        return;
    }
    StepBurst(_topPotFill->getPosition());
    _step = kPowderIn;
    _millLayer->reorderChild(_pot, 4);
    _pot->reorderChild(_potFront, 5);
    HintHand::rearm(this, 1, [this] { SetHand(); });
}

void PelletsMaking3::GenratsPellats() {
    // Ends the chain: with no new batch there is no last pellet to call back.
    if (_millGone) return;
    ++_batches;
    // True for the first batch alone, since the next line takes the fill from 255 to 250. That
    // keeps the side handle's hint from being scheduled again by later batches.
    if (_topPotFill->getOpacity() == 255) HintHand::rearm(this, 4, [this] { SetHand(); });
    // Falls by 5 a batch and stops at 30, which it reaches after 45 batches; pellets keep coming
    // after that.
    if (_topPotFill->getOpacity() > kDimmest) _topPotFill->setOpacity(_topPotFill->getOpacity() - kDimStep);

    // Entry 0 never moves, so the 15th point is never a start point.
    for (unsigned passes = 0; passes < Random::below(3); ++passes)
        std::shuffle(_startOrder.begin() + 1, _startOrder.end(), RandomBits{});
    // Gives 3 to 14 pellets. The highest entry read is then 14, the last of _startOrder, and no
    // two pellets of a batch share a start point.
    const int count = static_cast<int>(Random::below(kStartPoints - 3)) + 3;
    _lastBatch.clear();
    for (int k = 0; k < count; ++k) {
        const Vec2 from = _startPoints[static_cast<size_t>(_startOrder[static_cast<size_t>(k + 1)] - 1)];
        Sprite* pellet =
            Pictures::addUnscaled(_millLayer, Pictures::numbered("Pellets_use%d.png", k % 4 + 1), from, kPelletZ);
        pellet->setAnchorPoint({0.5f, 1});
        _lastBatch.push_back(from);
        dropPellet(pellet, k == count - 1);
    }
    // The 1 s delay matches the pellets' fall, so the sound comes as they land.
    if (!DoneTag::Is(_arrow.sprite()))
        _background->runAction(
            Sequence::create(DelayTime::create(1), CCSoundAction::create("effect_piece_flip.mp3", 0.49)));
}

void PelletsMaking3::dropPellet(Sprite* pellet, bool last) {
    const float u = Random::fraction();
    const float turn = static_cast<float>(Random::below(180));
    std::vector<FiniteTimeAction*> steps{
        MoveTo::create(1, Vec2(pellet->getPositionX(), kLandingY + kLandingSpread * u)),
        Spawn::create(JumpBy::create(0.2f, Vec2(), 20, 1), RotateBy::create(0.2f, turn))};
    // The last pellet carries the timer for the next batch: 1 s of fall, 0.2 s of hop and 2 s of
    // waiting make 3.2 s between batches.
    if (last) steps.insert(steps.end(), {DelayTime::create(2), CallFunc::create([this] { GenratsPellats(); })});
    // Landed, it lies behind the bottom pot's front.
    pellet->runAction(LandAndGo::create(steps));
}

void PelletsMaking3::TouchBegan(Touch*) {
    _line.PickBag(touchPointIn(_packLayer));
    if (_pot->getBoundingBox().containsPoint(touchPointIn(_millLayer)) && Opacity::kMark.IsArmed(_pot)) {
        Effects::play("tap.mp3");
        _millRing.show();
        // Drops a hint that is still pending, which would otherwise appear while the pot is held;
        // releasePot schedules it anew.
        HintHand::cancelRearm(this);
        _hand.cancel();
        _holdsPot = true;
    }
}

void PelletsMaking3::TouchMoved(Touch*) {
    _line.DragBag(touchPointIn(_packLayer));
    if (!_holdsPot) return;
    if (_potShadow->isVisible()) _potShadow->setVisible(false);
    _pot->setPosition(touchPointIn(_millLayer));
    if (_millRing.reachedBy(_pot->getBoundingBox())) pour();
}

void PelletsMaking3::TouchEnded(Touch*) {
    if (_arrow.tap(
            touchPoint(), [this] { MoveToNext(); }, true)) {
        // From here on the batches fall silent.
        DoneTag::Mark(_arrow.sprite());
        unschedule(kBatchKey);
    }
    // A touch that ends by releasing a bag stops here and is not also taken as a tap on a handle.
    if (_line.ReleaseBag()) return;
    if (_holdsPot) releasePot();
    tapControl();
}

void PelletsMaking3::pour() {
    // No longer armed, so TouchBegan will not pick the pot up again while it pours.
    _pot->setOpacity(Opacity::kMark.used);
    // Cleared while the finger is still down: otherwise the next move would drag the tilted pot
    // and pour again, and lifting the finger would send it home.
    _holdsPot = false;
    _millRing.hide();
    _pot->setPosition(DesignPos(288.65f, 720));

    _pot->runAction(Sequence::create(RotateTo::create(0.2f, 80), DelayTime::create(9), RotateTo::create(0.2f, 0),
                                     CallFunc::create([this] { ToolComplet(); }),
                                     MoveTo::create(0.2f, DesignPos(kPotHome))));
    // After 1.2 s of lead-in, ten rounds of four pictures at 0.2 s last 8 s, so the stream hides
    // at 9.2 s, as the fades end and the pot starts to swing back.
    _pourStream->runAction(Sequence::create(
        DelayTime::create(1), ScaleTo::create(0.2f, FitX(), FitY()),
        Repeat::create(Animate::create(Pictures::frames("pellet_puring_%d.png", 1, 4, 0.2f)), 10), Hide::create()));
    _powder->runAction(Sequence::create(DelayTime::create(1.1f), CCSoundAction::create("Pellet_Falling.mp3", 8.1)));
    _powder->runAction(Sequence::create(DelayTime::create(1.2f), FadeTo::create(8, 0)));
    _topPotFill->runAction(Sequence::create(DelayTime::create(1.2f), FadeTo::create(8, 255)));
    // The pot's own sequence adds up to 0.2 + 9 + 0.2 + 0.2 = 9.6 s, so the shadow returns just as
    // the pot is back in place.
    _potShadow->runAction(Sequence::create(DelayTime::create(9.6f), Show::create()));
}

void PelletsMaking3::releasePot() {
    _pot->setPosition(DesignPos(kPotHome));
    _potShadow->setVisible(true);
    _millRing.hide();
    _holdsPot = false;
    HintHand::rearm(this, 1.5f, [this] { SetHand(); });
}

// Offers the touch to one control after another and stops at the first that takes it. The point is
// converted for each layer because the two layers sit at different offsets.
bool PelletsMaking3::tapControl() {
    const Vec2 onMill = touchPointIn(_millLayer);
    const Vec2 onPack = touchPointIn(_packLayer);
    if (_millTurn.tap(
            onMill, [this] { scheduleOnce([this](float) { GenratsPellats(); }, 1.6f, kBatchKey); }, &_hand))
        return true;
    if (_sideTurn.tap(
            onMill, [this] { turnSideHandle(); }, &_hand))
        return true;
    return _line.TapHopperHandle(onPack) || _line.TapSealer(onPack) || _line.TapFillHandle(onPack);
}

// Leaves _step alone; it changes when the arrow is tapped and MoveToNext runs.
void PelletsMaking3::turnSideHandle() { _arrow.enter(dimOverlay(), 2, 2.5f); }

void PelletsMaking3::MoveToNext() {
    // Set before the hint is scheduled, so that the SetHand call 1.2 s later falls through to the
    // packing line.
    _step = kPanned;
    PartPan::run(_millLayer, _packLayer, dimOverlay(), &_arrow);
    _nodes.slatLeft->runAction(Sequence::create(DelayTime::create(1), Show::create()));
    _millLayer->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([this] { leaveMill(); })));
    HintHand::rearm(this, 1.2f, [this] { SetHand(); });
}

// Off the screen the mill would go on pressing a batch every 3.2 s for as
// long as the player stays; nothing of it can be seen any more.
void PelletsMaking3::leaveMill() {
    // Unscheduling reaches just the first batch's timer. A pellet already waiting to start the
    // next batch still calls GenratsPellats, and this flag makes that call return at once.
    _millGone = true;
    unschedule(kBatchKey);
}

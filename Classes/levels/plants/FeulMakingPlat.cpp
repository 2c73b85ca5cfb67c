/*
 * Plays two machines in one scene, one after the other, on a single phase counter that the
 * shredder keeps. Hints and completions below kPour are passed to the shredder; from kPour on,
 * this class handles them itself. The second machine is built at the start and grows in when the
 * first arrow is tapped. Carrying the pot to its marker starts the pour, which ends in
 * ToolComplet; then SetHand arms a handle, a tap turns it, and a timer calls ToolComplet again,
 * until the fourth handle brings the second arrow.
 */
#include "Classes/levels/plants/FeulMakingPlat.h"

#include <utility>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/PartPan.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/plants/FeulMakingPlat_2.h"
#include "Classes/levels/plants/PelletsMaking1.h"
#include "Classes/levels/plants/PointSpread.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kMachineTwoZ = 30;
constexpr int kHandleZ = 15;
constexpr int kHopperZ = 3;
constexpr int kPotZ = 5;
constexpr int kMarkerZ = 1;
constexpr int kPotFrontZ = 2;
// The pot changes depth as it is used: over everything while carried, behind the hopper at 3 while
// pouring, and in front of the handles at 15 once poured.
constexpr int kHeldPotZ = 50;
constexpr int kPouringPotZ = 1;
constexpr int kPouredPotZ = 30;
// Bursts go over everything, the panel too. Not kBurstZ: in the level's own
// members LevelScene::kBurstZ (80) is found first.
constexpr int kPlantBurstZ = 800;

const Vec2 kPotHome{132.62f, 157.83f};
const Vec2 kPouringAt{214.01f, 458.82f};
// The pile's first chip shows here, where the tilted pot's mouth is.
const Vec2 kPileStart{307.88f, 342.98f};
// The pot's mouth, in the pot's own space.
const Vec2 kPotMouth{270.2f, 216.19f};
const Vec2 kDustBurstAt{297.83f, 276.53f};

const char* const kChipPicture = "Plastic_Waste_Cut%d.png";
constexpr int kChipKinds = 16;

// The pot's endless squash, which tells it is to be taken.
Action* squash() {
    // One round takes 4 x 0.3 = 1.2 s and ends at the fitted scale, so the repeats join without a
    // jump.
    return RepeatForever::create(Sequence::create(
        ScaleTo::create(0.3f, 0.9f * FitX(), FitY()), ScaleTo::create(0.3f, 1.1f * FitX(), 0.9f * FitY()),
        ScaleTo::create(0.3f, FitX(), 1.1f * FitY()), ScaleTo::create(0.3f, FitX(), FitY())));
}

}  // namespace

Scene* FeulMakingPlat::createScene() { return LevelScene::createSceneOf<FeulMakingPlat>(); }

FeulMakingPlat::FeulMakingPlat()
    : LevelScene({.voiceSet = 7, .mapLevel = 8, .writesFlag = false, .logsTouchEnds = false}) {}

// Starts from the pellet plant's table, so a change there reaches this level too in the fields not
// set here.
Shredder::Values FeulMakingPlat::ShredderValues() {
    Shredder::Values v = PelletsMaking1::ShredderValues();
    v.piecePicture = "Plastic_Waste_Plastic%d.png";
    v.pieceLog = "Plastic_Waste_Plastic %d";
    // The pellet heap's first rows, with a tenth piece of this plant's own.
    v.homes.resize(kPieces);
    v.hopperSpots.resize(kPieces);
    v.homes[9] = {925.43f, 223.74f};
    v.hopperSpots[9] = {345.17f, 566.07f};
    v.chipPicture = kChipPicture;
    v.chipKinds = kChipKinds;
    v.dropRearm = 1.2f;
    v.releaseRearm = 1.0f;
    v.shrinkStart = 1.2f;
    v.shrinkStep = 0.4f;
    v.handleHintAt.reset();
    v.firstPromptLength = 3.29f;
    return v;
}

// Has to run before the chips are made, and both tables need a point for each of the kChips chips.
// Rect takes a size, not a far corner, hence the differences: the hopper's is 383.76 - 248.38 =
// 135.38 wide and 348.49 - 326.04 = 22.45 high.
void FeulMakingPlat::SetValue() {
    // The flat heap in the machine's hopper.
    _hopperPile =
        DesignPos(PointSpread::fill({{383.76f, 343.95f}, {363.82f, 339.01f}, {332.85f, 342.01f}, {271.4f, 345.01f}},
                                    {{321.34f, 336.5f}, {365.27f, 341.52f}, {307.88f, 342.98f}}, kChips,
                                    Rect(248.38f, 326.04f, 383.76f - 248.38f, 348.49f - 326.04f)));
    // The chips in the pot, in the pot's own space.
    _potContents =
        DesignPos(PointSpread::fill({{238.82f, 192.36f}, {38.59f, 183.85f}, {61.61f, 168.86f}, {90.15f, 164.4f}},
                                    {{137, 208.33f}, {141.05f, 198.36f}, {138.46f, 219.28f}}, kChips,
                                    Rect(38.59f, 157.91f, 238.82f - 38.59f, 219.28f - 157.91f)));
}

void FeulMakingPlat::BuildLevel() {
    _shredder.build(this, ShredderValues());
    _shredder.buildArrow(AddDimOverlay());
    buildMachineTwo();

    FactIntro::Values intro;
    intro.facts = {
        {"Collect the Plastic waste from sorting.", 25, {30, 20}, 0.5f, 2},
        {"Process that garbage in processing machine & Plastic waste is treated to produce Low Density Oil (LDO), "
         "Carbon and Liquified Petroleum Gas (LPG).",
         25,
         {30, 0},
         2.9f,
         9},
        {"LDO can be further refined to a better quality fuel like Petrol & Diesel.", 25, {30, 10}, 12.5f, 4},
    };
    AddFactIntro(intro);
}

void FeulMakingPlat::buildMachineTwo() {
    _machineTwoLayer = Layer::create();
    // Invisible at first. The parts carry their own fit, so the layer later grows to a plain 1;
    // until then _machineTwoIn keeps its pot and handles from answering.
    _machineTwoLayer->setScale(0);
    addChild(_machineTwoLayer, kMachineTwoZ);
    Layer* m = _machineTwoLayer;

    Pictures::add(m, "common_bg2.png", WindowCentre(), 0);
    Pictures::add(m, "Plastic_WasteMachin1Shadow.png", DesignPos(606.36f, 380.92f), 0)->setScaleX(0);
    Pictures::add(m, "Plastic_WasteMachin1.png", DesignPos(661.16f, 383.51f), 0);

    const Vec2 handleAt[kHandles] = {{297.83f * FitX() - 5, 296.53f * FitY()},
                                     DesignPos(508.92f, 499.68f),
                                     DesignPos(712.23f, 301.56f),
                                     DesignPos(891.38f, 272.62f)};
    // Handles count from 1, to match the phases after kPour, while handleAt counts from 0.
    for (int n = 1; n <= kHandles; ++n) {
        Sprite* handle = Pictures::add(m, "Comman_Machinehandle.png", handleAt[n - 1], kHandleZ);
        handle->setOpacity(Opacity::kMark.used);
        _handles[n].build(handle, {.turnSeconds = 1, .degrees = 360}, CCSoundAction::timed);
    }

    _hopper = Pictures::add(m, "Plastic_WasteMachin1Hopper.png", DesignPos(323.77f, 282.59f), kHopperZ);

    // Armed from the start; its squash is the hint once the machine is in.
    _pot = Pictures::add(m, "Common_Pot.png", DesignPos(kPotHome), kPotZ);
    Opacity::kMark.Arm(_pot);
    _pot->runAction(squash());

    _marker.build(m, kMarkerZ, DesignPos(197.96f, 392.43f), 1);

    SetValue();
    // Each chip is made twice with the same picture: one in the pot, moving with it, and a hidden
    // one on the machine that takes over during the pour. Chip 15 shows picture 16, chip 16 starts
    // again at 1, and chip 49 shows 2.
    for (int k = 0; k < kChips; ++k) {
        const std::string chip = Pictures::numbered(kChipPicture, k % kChipKinds + 1);
        Sprite* pile = Pictures::add(m, chip, DesignPos(kPileStart), 0);
        pile->setScale(0);
        _pileChips.push_back(pile);
        _potChips.push_back(Pictures::add(_pot, chip, _potContents[static_cast<size_t>(k)], 0));
    }
    Pictures::addUnscaled(_pot, "Common_Pot_Front.png", {135.54f, 117.95f}, kPotFrontZ);
}

void FeulMakingPlat::AfterIntro() { _shredder.Start(); }

void FeulMakingPlat::rearm(float delay) {
    HintHand::rearm(this, delay, [this] { SetHand(); });
}

// At kPour no hand appears, since the pot's squash is the hint, and after kHandle4 there is
// nothing left to arm.
void FeulMakingPlat::SetHand() {
    if (phase() < kPour) {
        _shredder.SetHand();
        return;
    }
    if (phase() < kHandle1 || phase() > kHandle4) return;
    // kHandle1 is kPour + 1, so the difference is the handle's number, for example 3 at kHandle3.
    HandleTurn& handle = _handles[phase() - kPour];
    handle.arm();
    _shredder.hintHand().pulseBelow(handle.sprite());
}

// Closes the current phase with a burst where the work was done and opens the next, from kPour to
// kHandle1 and so on up to kDone.
void FeulMakingPlat::ToolComplet() {
    const int done = phase();
    if (done < kPour) {
        _shredder.ToolComplet();
        return;
    }
    if (done > kHandle4) return;

    Vec2 burstAt;
    if (done == kPour) {
        // Brings the pot in front of the hopper before it swings upright and goes home.
        _machineTwoLayer->reorderChild(_pot, kPouredPotZ);
        burstAt = _hopper->getPosition();
    } else if (done == kHandle1) {
        // The dust of the sinking pile settles with this burst.
        Effects::stop(_loopSoundId);
        burstAt = DesignPos(kDustBurstAt);
    } else {
        burstAt = _handles[done - kPour].sprite()->getPosition();
    }
    StepBurst(burstAt, _machineTwoLayer, kPlantBurstZ);
    _shredder.setPhase(done + 1);
    if (done == kHandle4)
        _shredder.arrow().enter(dimOverlay(), 1, 1.5f);
    else
        rearm(1);
}

void FeulMakingPlat::TouchBegan(Touch*) {
    if (_shredder.PickUp(touchPoint())) return;
    // IsArmed keeps the pot from being poured twice, since pour sets it to the used mark.
    if (phase() == kPour && _machineTwoIn && Opacity::kMark.IsArmed(_pot) &&
        _pot->getBoundingBox().containsPoint(touchPointIn(_machineTwoLayer)))
        takePot();
}

void FeulMakingPlat::TouchMoved(Touch*) {
    if (phase() == kCollecting) _shredder.Drag(touchPoint());
    if (!_potHeld) return;
    _pot->setPosition(touchPointIn(_machineTwoLayer));
    // Reaching the marker is enough; the finger need not lift. pour clears _potHeld, so further
    // moves of that finger are ignored and lifting it does not call releasePot.
    if (_pot->getBoundingBox().containsPoint(_marker.sprite()->getPosition())) pour();
}

void FeulMakingPlat::TouchEnded(Touch*) {
    const Vec2 p = touchPoint();
    // The machine's hum ends with the tap that leaves it.
    _shredder.TapArrow(
        p, [this] { MoveToNext(); }, [this] { Effects::stop(_loopSoundId); });
    const bool turned = phase() == kShredderHandle && _shredder.TurnHandle(p);
    // Release is skipped when this lift turned the shredder's handle, and the pot goes home if no
    // piece was let go.
    if (!turned && !_shredder.Release() && _potHeld) releasePot();
    tapHandle(touchPointIn(_machineTwoLayer));
}

void FeulMakingPlat::takePot() {
    Effects::play("tap.mp3");
    // Ends the squash, which would otherwise keep overwriting the scale set next.
    _pot->stopAllActions();
    _pot->setScale(FitMean());
    _marker.show();
    _machineTwoLayer->reorderChild(_pot, kHeldPotZ);
    _potHeld = true;
}

void FeulMakingPlat::pour() {
    _pot->setOpacity(Opacity::kMark.used);
    _pot->setPosition(DesignPos(kPouringAt));
    _machineTwoLayer->reorderChild(_pot, kPouringPotZ);
    _potHeld = false;
    _marker.hide();

    // ToolComplet runs at 0.5 + 1.6 = 2.1 s, after the pile has settled at 1.7 s; the pot is
    // upright at 2.3 s and home at 2.5 s.
    _pot->runAction(Sequence::create(EaseBackInOut::create(RotateTo::create(0.5f, 80)), DelayTime::create(1.6f),
                                     CallFunc::create([this] { ToolComplet(); }), RotateTo::create(0.2f, 0),
                                     MoveTo::create(0.2f, DesignPos(kPotHome))));
    // The two copies change over at 0.6 + 1 = 1.6 s: the pot's chip vanishes at the mouth as its
    // twin appears on the machine and drops to the heap in 0.1 s.
    for (size_t k = 0; k < _potChips.size(); ++k) {
        _potChips[k]->runAction(
            Sequence::create(DelayTime::create(0.6f), MoveTo::create(1, DesignPos(kPotMouth)), ScaleTo::create(0, 0)));
        _pileChips[k]->runAction(Sequence::create(DelayTime::create(1.6f), ScaleTo::create(0, FitX(), FitY()),
                                                  MoveTo::create(0.1f, _hopperPile[k])));
    }
}

// The pot goes home still armed, so it can be taken again.
void FeulMakingPlat::releasePot() {
    _marker.hide();
    _pot->setPosition(DesignPos(kPotHome));
    _pot->runAction(squash());
    _potHeld = false;
}

bool FeulMakingPlat::tapHandle(Vec2 point) {
    if (!_machineTwoIn) return false;
    for (int n = 1; n <= kHandles; ++n) {
        // SetHand arms the handles one by one, so a tap on a later one finds it unarmed and does
        // nothing.
        if (_handles[n].hits(point) && _handles[n].isArmed()) {
            turnHandle(n);
            return true;
        }
    }
    return false;
}

void FeulMakingPlat::turnHandle(int n) {
    _handles[n].turn({}, &_shredder.hintHand());
    float done = 1.5f;
    if (n == 1) {
        // The pile sinks into the machine three chips at a time.
        for (size_t k = 0; k < _pileChips.size(); ++k) {
            // k / 3 is whole division: chips 0 to 2 start at 1.05 s and the last, 49, at 1.05 + 16
            // x 0.2 = 4.25 s. Its 0.2 s of shrinking ends at 4.45 s, the value given to `done`
            // below, so the chip count and these times have to change together with it.
            const float wait = 1.05f + 0.2f * static_cast<float>(k / 3);
            _pileChips[k]->runAction(Sequence::create(DelayTime::create(wait), ScaleTo::create(0.2f, 0)));
        }
        _loopSoundId = Effects::loop("dustremove.mp3");
        done = 4.45f;
    } else if (n == 3) {
        // Runs on through the fourth handle, until the arrow's tap in TouchEnded stops it.
        _loopSoundId = Effects::loop("machine_6.mp3");
    }
    scheduleOnce([this](float) { ToolComplet(); }, done, "ToolComplet");
}

void FeulMakingPlat::MoveToNext() {
    // Both arrows lead here. The first is tapped at kPour, with the shredder done, and stays in
    // this scene; the second comes after the last handle and leaves it.
    if (phase() == kPour) {
        // The processing machine grows in over the shredder; its pot is
        // the hint, and it and the handles answer once it is fully in.
        PartPan::lift(dimOverlay(), &_shredder.arrow());
        VoiceLine(this, 0.3f, 2, 2.95f);
        _machineTwoLayer->runAction(
            Sequence::create(ScaleTo::create(0.2f, 1), CallFunc::create([this] { _machineTwoIn = true; })));
        return;
    }
    if (Scene* bottling = FeulMakingPlat_2::createScene())
        Director::getInstance()->replaceScene(bottling);
    else
        logWarning("FeulMakingPlat: no bottling scene to go on to");
}

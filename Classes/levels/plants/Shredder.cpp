/*
 * Runs the chores as a small state machine on _phase, which ToolComplet moves on. build makes the
 * machine, chips and pieces; Start then schedules the first hint through rearm, which calls
 * SetHand later. A touch goes through PickUp and Drag to drop, and the last drop opens the handle
 * phase; the handle's tap runs shred, and a callback in the chips' flight ends that phase and
 * brings in the arrow. _heldPiece links the touch methods, with 0 for none. Scheduled calls and
 * action callbacks capture this, so the object has to outlive them.
 */
#include "Classes/levels/plants/Shredder.h"

#include <algorithm>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/TapBounce.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A held piece is drawn above the hopper and the pot's front. Once dropped it goes to 5: in front
// of the machine's body at 0, but behind the hopper at 20.
constexpr int kHeldZ = 50;
constexpr int kInHopperZ = 5;
constexpr int kFrontZ = 10;
constexpr int kMachineTopZ = 20;
constexpr int kHandZ = 600;
constexpr int kArrowZ = 50;
// Beneath the full-screen background: never seen, its box still catches.
constexpr int kRingZ = -1;

// Piece 1's way to the ring takes this long; the others go at its speed.
constexpr float kHintSecondsForPieceOne = 1.2f;

const Vec2 kChipsWait{553.99f, 220.74f};
const Vec2 kChipsTurn{627.44f, 160.83f};

}  // namespace

// Comes before Start and the touches: until it has run _scene is null, and Start, rearm and
// ToolComplet do nothing. It appends to the chip, pot spot and id lists, so a second call would
// add to them.
void Shredder::build(LevelScene* scene, const Values& values) {
    _scene = scene;
    _values = values;
    // The shorter list decides, so that k - 1 below is a valid index in both: 12 homes and 10
    // hopper spots give 10 pieces.
    const size_t tables = std::min(values.homes.size(), values.hopperSpots.size());
    _pieceCount = static_cast<int>(std::min<size_t>(tables, kMaxPieces));
    if (values.homes.size() != values.hopperSpots.size() || tables > static_cast<size_t>(kMaxPieces))
        logWarning("Shredder: %zu homes and %zu hopper spots; using %d pieces", values.homes.size(),
                   values.hopperSpots.size(), _pieceCount);

    Pictures::add(scene, "Compose_bg.png", WindowCentre(), 0);
    Pictures::add(scene, "Comman_MachineShadow.png", DesignPos(265.89f, 131.89f), 0);
    _pot = Pictures::add(scene, "Common_Pot.png", DesignPos(600.85f, 90.95f), 0);
    Pictures::add(scene, "Common_Pot_Front.png", DesignPos(600.85f, 90.95f), kFrontZ);
    Pictures::add(scene, "Comman_Machine.png", DesignPos(344.85f, 307.07f), 0);
    _hopper = Pictures::add(scene, "Comman_MachineHopper.png", DesignPos(256.32f, 548.64f), kMachineTopZ);
    _outlet = Pictures::add(scene, "Comman_Machineflow.png", DesignPos(493.03f, 240.19f), kMachineTopZ);
    Sprite* handle = Pictures::add(scene, "Comman_Machinehandle.png", DesignPos(253.89f, 300.1f), 0);
    handle->setOpacity(Opacity::kMark.used);
    _handle.build(handle, {.turnSeconds = 1, .degrees = 360}, CCSoundAction::timed);

    // All made now and kept small at the machine's mouth, so the flight
    // only runs actions.
    const int kinds = std::max(1, values.chipKinds);
    for (size_t i = 0; i < values.potSpots.size(); ++i) {
        Sprite* chip = Pictures::addUnscaled(
            scene, Pictures::numbered(values.chipPicture.c_str(), static_cast<int>(i) % kinds + 1),
            DesignPos(kChipsWait), 0);
        chip->setScale(0);
        _chips.push_back(chip);
        // Kept in step with _chips: shred sends chip i to _potSpots[i].
        _potSpots.push_back(DesignPos(values.potSpots[i]));
    }

    for (int k = 1; k <= _pieceCount; ++k) {
        if (!values.pieceLog.empty()) log("%s", Pictures::numbered(values.pieceLog.c_str(), k).c_str());
        _homes[k] = DesignPos(values.homes[static_cast<size_t>(k - 1)]);
        _hopperSpots[k] = DesignPos(values.hopperSpots[static_cast<size_t>(k - 1)]);
        Sprite* piece = Pictures::fitted(Pictures::numbered(values.piecePicture.c_str(), k), _homes[k]);
        // The position now marks a point a fifth of the way up the piece, so a dragged piece
        // stands mostly above the finger.
        piece->setAnchorPoint({0.5f, 0.2f});
        scene->addChild(piece, k);
        _pieces[k] = piece;
        _pieceIds.push_back(k);
    }

    _hand.build(scene, kHandZ, DesignPos(428.18f, 381.89f));
    _marker.build(scene, kRingZ, DesignPos(256.81f, 599.55f), 3);
    _marker.show();
}

void Shredder::buildArrow(Sprite* overlay) {
    _overlay = overlay;
    if (_scene) _arrow.build(_scene, kArrowZ);
}

Sprite* Shredder::piece(int id) const { return holds(id) ? _pieces[id] : nullptr; }

Vec2 Shredder::pieceHome(int id) const { return holds(id) ? _homes[id] : Vec2{}; }

Vec2 Shredder::hopperSpot(int id) const { return holds(id) ? _hopperSpots[id] : Vec2{}; }

// Time grows with distance: if piece 1 lies 400 points from the ring and this one 600, the hint
// takes 1.2 * 600 / 400 = 1.8 seconds. An id out of range, or no ring, gives piece 1's time.
float Shredder::hintSeconds(int id) const {
    if (!holds(id) || !_marker.sprite()) return kHintSecondsForPieceOne;
    const Vec2 ring = _marker.sprite()->getPosition();
    const float base = _homes[1].distance(ring);
    // A heap whose first piece lies on the ring has no speed to keep; the
    // hint then takes piece 1's time whatever the piece.
    if (!(base > 0)) return kHintSecondsForPieceOne;
    return kHintSecondsForPieceOne * _homes[id].distance(ring) / base;
}

// SetHand reads the phase when the delay is over, not when this is called, so the hint shown is
// that of the phase reached by then.
void Shredder::rearm(float delay) {
    if (_scene) HintHand::rearm(_scene, delay, [this] { SetHand(); });
}

void Shredder::Start() {
    if (!_scene) return;
    _scene->VoiceLine(_scene, 1.2f, 1, _values.firstPromptLength);
    rearm(1.2f);
}

void Shredder::SetHand() {
    if (_phase == kCollecting) {
        GetRandum();
        // With no pieces there is never a pick, and _hintPick is still 0.
        if (!holds(_hintPick) || !_marker.sprite()) return;
        _hand.path({.from = _homes[_hintPick],
                    .to = _marker.sprite()->getPosition(),
                    .seconds = hintSeconds(_hintPick),
                    .turns = true,
                    .turnFrom = 0,
                    .turnTo = -30,
                    .turnShowsAndHides = true,
                    .pause = std::nullopt});
    } else if (_phase == kHandle) {
        // The handle is armed only here, so the wait for the hint is also the wait before a tap
        // can turn it: 1 second after the last drop.
        _handle.arm();
        Sprite* hand = _hand.sprite();
        if (_values.handleHintAt) {
            _hand.pulse(DesignPos(*_values.handleHintAt), hand ? hand->getRotation() : 0);
        } else if (Sprite* handle = _handle.sprite()) {
            _hand.pulseBelow(handle);
        }
    }
}

void Shredder::GetRandum() {
    for (int shuffles = 1;; ++shuffles) {
        std::shuffle(_pieceIds.begin(), _pieceIds.end(), RandomBits{});
        const uint32_t r = Random::next();
        // The number is drawn afresh on each pass. The third shuffle is the last if r % 3 is 0,
        // the fourth if it is 0 or 1, and the fifth in any case.
        if (static_cast<uint32_t>(shuffles - 1) >= r % 3 + 2) break;
    }
    // With every piece in, the last pick stays.
    const auto waiting =
        std::find_if(_pieceIds.begin(), _pieceIds.end(), [this](int id) { return !DoneTag::Is(_pieces[id]); });
    if (waiting != _pieceIds.end()) _hintPick = *waiting;
}

// Each call moves one phase on, so it must come once per step: from drop for the last piece, and
// from shred's callback after the handle is turned.
void Shredder::ToolComplet() {
    if (!_scene) return;
    if (_phase == kCollecting) {
        _scene->StepBurst(_marker.sprite());
        _phase = kHandle;
        rearm(1.0f);
    } else if (_phase == kHandle) {
        // shred left a repeating sound action on the handle, which is stopped here.
        if (Sprite* handle = _handle.sprite()) handle->stopAllActions();
        // The shredder's noise ends with the rest.
        AudioEngine::getInstance()->stopAllEffects();
        _scene->StepBurst(_outlet);
        _phase = kShredded;
        _arrow.enter(_overlay, 1, 1.5f);
    }
}

bool Shredder::PickUp(Vec2 point) {
    if (_phase != kCollecting) return false;
    // Nothing may be taken while the intro's dimmer is still there, or fading.
    if (_overlay && _overlay->getOpacity() != 0) return false;
    for (int k = 1; k <= _pieceCount; ++k) {
        Sprite* piece = _pieces[k];
        // Where boxes overlap the lowest id wins; pieces already in the hopper are passed over.
        if (DoneTag::Is(piece) || !piece->getBoundingBox().containsPoint(point)) continue;
        Effects::play("tap.mp3");
        HintHand::cancelRearm(_scene);
        _hand.cancel();
        _heldPiece = k;
        TapBounce::run(piece, 0.8f, {FitX(), FitY()}, {FitX(), FitY()});
        if (piece->getParent()) piece->getParent()->reorderChild(piece, kHeldZ);
        return true;
    }
    return false;
}

void Shredder::Drag(Vec2 point) {
    Sprite* held = piece(_heldPiece);
    // No piece has id 0, so moves with nothing held end here, as do the remaining moves of a touch
    // whose piece has dropped.
    if (!held) return;
    held->setPosition(point);
    if (!DoneTag::Is(held) && _marker.meets(held->getBoundingBox())) drop(_heldPiece);
}

void Shredder::drop(int id) {
    Sprite* piece = _pieces[id];
    Effects::play("putdust.mp3");
    // From here on PickUp and GetRandum pass this piece over, so it is counted only once.
    DoneTag::Mark(piece);
    // Not a bin's drop: the piece hops from the ring to a spot of its own and
    // stays in sight, its pick-up squeeze playing out on the way.
    piece->setPosition(_marker.sprite()->getPosition());
    if (piece->getParent()) piece->getParent()->reorderChild(piece, kInHopperZ);
    piece->runAction(JumpTo::create(0.2f, _hopperSpots[id], 30, 1));
    // Cleared so that the end of this touch does not send the piece home: Release then finds
    // nothing held.
    _heldPiece = 0;
    ++_dropCount;
    if (_dropCount == _pieceCount)
        ToolComplet();
    else
        rearm(_values.dropRearm);
}

bool Shredder::TapArrow(Vec2 point, std::function<void()> moveToNext, const std::function<void()>& first) {
    return _arrow.tap(point, std::move(moveToNext), false, first);
}

bool Shredder::Release() {
    Sprite* held = piece(_heldPiece);
    if (!held) return false;
    held->setPosition(_homes[_heldPiece]);
    _hand.cancel();
    rearm(_values.releaseRearm);
    _heldPiece = 0;
    return true;
}

bool Shredder::TurnHandle(Vec2 point) {
    return _handle.tap(
        point, [this] { shred(); }, &_hand);
}

void Shredder::shred() {
    // The next-to-last chip ends the step, just before the last one lands.
    const size_t last = _chips.size() >= 2 ? _chips.size() - 2 : 0;
    float delay = 1;
    for (size_t i = 0; i < _chips.size(); ++i) {
        const float angle = Random::fraction(300);
        // Chip i sets off after 1 + 0.1 * i seconds and needs 1 second more: 0.1 to grow, 0.2 to
        // the turning point, 0.5 waiting there and 0.2 into the pot. With 20 chips, chip 18 ends
        // the step at 3.8 seconds and chip 19 lands at 3.9.
        std::vector<FiniteTimeAction*> flight{
            DelayTime::create(delay), ScaleTo::create(0.1f, FitX(), FitY()),
            Spawn::create(MoveTo::create(0.2f, DesignPos(kChipsTurn)), RotateTo::create(0.2f, angle)),
            DelayTime::create(0.5f), MoveTo::create(0.2f, _potSpots[i])};
        // A single chip has index 0 and ends the step itself.
        if (i == last) flight.push_back(CallFunc::create([this] { ToolComplet(); }));
        _chips[i]->runAction(Sequence::create(flight));
        delay += 0.1f;
    }
    // Without chips nothing would end the step.
    if (_chips.empty()) _scene->scheduleOnce([this](float) { ToolComplet(); }, 1, "ToolComplet");

    if (Sprite* handle = _handle.sprite()) {
        handle->runAction(
            Sequence::create(DelayTime::create(1),
                             Repeat::create(CCSoundAction::create("sc2_obkladek_01.mp3", 2.03), LevelScene::kEndless)));
    }
    for (int k = 1; k <= _pieceCount; ++k) {
        // With the default values piece 4 starts at 1 + 0.3 * 3 = 1.9 seconds and is gone at 4.8.
        // The end of the step is timed by the chips and does not wait for this.
        const float wait = _values.shrinkStart + _values.shrinkStep * static_cast<float>(k - 1);
        _pieces[k]->runAction(Sequence::create(DelayTime::create(wait), ScaleTo::create(2.9f, 0)));
    }
}

void Shredder::TouchEnded(Vec2 point, std::function<void()> moveToNext) {
    TapArrow(point, std::move(moveToNext));
    // A piece let go over the handle only goes home: the handle is tried just when nothing was
    // held.
    if (!Release()) TurnHandle(point);
}

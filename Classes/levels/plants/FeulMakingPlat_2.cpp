/*
 * Runs the scene from one step counter: four controls in the machine room, then a conveyor that
 * runs twice, once to fill two bottles and once to cap them. SetHand arms the control for the
 * current step, a touch uses it, and ToolComplet bursts, advances the step and asks for the next
 * hint. On the conveyor _bottleWaiting decides what a call means: StopRolling stops or restarts
 * the line, and a tap opens or closes the pipe. Rides call StopRolling as they end, and the
 * visibility of a bottle's back tells which bottle is at the pipe.
 */
#include "Classes/levels/plants/FeulMakingPlat_2.h"

#include <functional>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/PartPan.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/plants/ControlPress.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The hand goes over the arrow and the arrow over the conveyor, which itself covers the machine
// room at 0.
constexpr int kHandZ = 600;
constexpr int kConveyorZ = 5;
constexpr int kArrowZ = 50;
// Bursts go over everything, the panel too. Not kBurstZ: in the level's own
// members LevelScene::kBurstZ (80) is found first.
constexpr int kPlantBurstZ = 800;

// Design coordinates, passed through DesignPos at each use; the raw x values below are not.
const Vec2 kBottleWait{-130, 343.95f};
const Vec2 kStreamRest{513.95f, 720};
// Raw x: under the pipe, and gone off the right edge.
constexpr float kAtPipeX = 599.87f;
constexpr float kGoneX = 1364;
// A closed pipe starts the conveyor again this long after the tap, as the
// bottles start to move; a run's first bottle sets off this long after the arrow.
constexpr float kRestartDelay = 0.31f;
// With the five seconds of the ride, the first bottle reaches the pipe 1.6 + 5 = 6.6 seconds after
// MoveToNext.
constexpr float kFirstArrival = 1.6f;

}  // namespace

Scene* FeulMakingPlat_2::createScene() { return LevelScene::createSceneOf<FeulMakingPlat_2>(); }

FeulMakingPlat_2::FeulMakingPlat_2() : LevelScene({.voiceSet = 7, .mapLevel = 8, .writesFlag = false}) {}

// Builds both parts at once, the conveyor shrunk to nothing over the machine room. Each control
// starts with the used mark and ignores taps until SetHand arms it.
void FeulMakingPlat_2::BuildLevel() {
    // Not kept: the second motor's stop of every effect ends it.
    Effects::loop("machine_6.mp3");

    const Size win = Director::getInstance()->getWinSize();
    Pictures::add(this, "common_bg2.png", WindowCentre(), 0);
    Pictures::add(this, "Plastic_WasteMachin2shadow.png", DesignPos(517.03f, 143.22f), 0);
    Pictures::add(this, "Plastic_WasteMachin2.png", {win.width / 2, win.height / 2 - 30}, 0);

    Sprite* handle = Pictures::add(this, "Comman_Machinehandle.png", DesignPos(126.62f, 346.95f), 0);
    handle->setOpacity(Opacity::kMark.used);
    _handleA.build(handle, {.turnSeconds = 1, .degrees = 360}, CCSoundAction::timed);
    handle = Pictures::add(this, "Comman_Machinehandle.png", DesignPos(764.11f, 239.14f), 0);
    handle->setOpacity(Opacity::kMark.used);
    _handleB.build(handle, {.turnSeconds = 1, .degrees = 360}, CCSoundAction::timed);
    _motorA = Pictures::add(this, "Motter_Off.png", DesignPos(378.24f, 244.16f), 0);
    _motorA->setOpacity(Opacity::kMark.used);
    _motorB = Pictures::add(this, "Motter_Off.png", DesignPos(538.43f, 399.89f), 0);
    _motorB->setOpacity(Opacity::kMark.used);

    _hand.build(this, kHandZ, DesignPos(428.18f, 381.89f));
    // Needs the hand and the machine room's controls in place; the pipe handles can come later, as
    // their steps do.
    SetHand();

    buildConveyor();
    AddDimOverlay()->setOpacity(0);
    _arrow.build(this, kArrowZ);
}

// The pictures share one layer and one depth, so the order of adding is the order of drawing:
// bottle backs, streams, pipe, handles, bottle fronts. A stream therefore falls between a bottle's
// back and its front. The layer waits at scale 0 until MoveToNext grows it.
void FeulMakingPlat_2::buildConveyor() {
    _conveyorLayer = Layer::create();
    _conveyorLayer->setScale(0);
    addChild(_conveyorLayer, kConveyorZ);
    Layer* c = _conveyorLayer;

    Pictures::add(c, "common_bg2.png", WindowCentre(), 0);
    Pictures::add(c, "Plastic_Waste_roller_plate.png", DesignPos(511.51f, 247.65f), 0);
    _beltA = Pictures::add(c, "Plastic_Waste_roller_ani.png", DesignPos(500, 251.62f), 0);
    _beltB = Pictures::add(c, "Plastic_Waste_roller_ani.png", DesignPos(-500, 251.62f), 0);
    Pictures::add(c, "Plastic_Waste_roller_top.png", DesignPos(511.03f, 309.02f), 0);
    Pictures::add(c, "Plastic_Waste_roller_back.png", DesignPos(511.51f, 173.31f), 0);
    // Centres run from 25 to 25 + 70 * 14 = 1005.
    for (int i = 0; i < kGears; ++i)
        _gears[static_cast<size_t>(i)] =
            Pictures::add(c, "Plastic_Waste_roller_Gear.png", DesignPos(25 + 70 * static_cast<float>(i), 176.31f), 0);

    // Both wait off the left edge, one on top of the other.
    for (int n = 1; n <= kBottles; ++n) {
        Bottle& bottle = _bottles[n];
        bottle.back = Pictures::add(c, "Plastic_Waste_Bottel_back.png", DesignPos(kBottleWait), 0);
        // A child of the back, so it rides and hides with it; closePipe shows it in the capping
        // run.
        bottle.cap = Pictures::addUnscaled(bottle.back, "Plastic_Waste_Bottel_cap.png", {71.37f, 261.33f}, 0);
        bottle.cap->setVisible(false);
    }

    // Behind the pipe: opening moves the run's stream down out of it.
    _fuelStream = Pictures::add(c, "Plastic_Waste_filling.png", DesignPos(kStreamRest), 0);
    // Held by the middle of its top edge, so a position given to the stream is that of its upper
    // end.
    _fuelStream->setAnchorPoint({0.5f, 1});
    _capStream = Pictures::add(c, "Plastic_Waste_fillCap.png", DesignPos(kStreamRest), 0);
    _capStream->setAnchorPoint({0.5f, 1});
    _capStream->setVisible(false);
    Pictures::add(c, "Pipe_Part.png", DesignPos(513.95f, 647.46f), 0)->setAnchorPoint({0.5f, 1});
    Pictures::add(c, "Plastic_Waste_Pipe.png", DesignPos(512.49f, 699.34f), 0);
    // One handle per run, in the same place.
    _pipeHandleA = Pictures::add(c, "Pipe_Handle_Off.png", DesignPos(512.49f, 699.34f), 0);
    _pipeHandleA->setOpacity(Opacity::kMark.used);
    _pipeHandleB = Pictures::add(c, "Pipe_Handle_Off.png", DesignPos(512.49f, 699.34f), 0);
    // Scale 0 keeps the second run's handle out of sight until MoveToNext swaps the two.
    _pipeHandleB->setScale(0);
    _pipeHandleB->setOpacity(Opacity::kMark.used);

    for (int n = 1; n <= kBottles; ++n)
        _bottles[n].front = Pictures::add(c, "Plastic_Waste_Bottel_front.png", DesignPos(kBottleWait), 0);
    Pictures::add(c, "Plastic_Waste_roller_Front.png", DesignPos(511.03f, 117.87f), 0);
}

// Arms the control of the current step and points the hand at it. An unarmed control ignores taps,
// so the play cannot go on until this has run for the step. kLastRide has no control and leaves by
// the default.
void FeulMakingPlat_2::SetHand() {
    Sprite* target = nullptr;
    float below = 40;
    switch (_step) {
        case kHandleA: target = handleA(); break;
        case kMotorA: target = _motorA; break;
        case kMotorB: target = _motorB; break;
        case kHandleB: target = handleB(); break;
        case kFill: target = _pipeHandleA; break;
        case kFillClose:
            target = _pipeHandleA;
            below = 80;
            break;
        case kCap: target = _pipeHandleB; break;
        case kCapClose:
            target = _pipeHandleB;
            below = 80;
            break;
        default: return;
    }
    Opacity::kMark.Arm(target);
    // The hand is on the scene and the pipe handles are on the conveyor layer. Their positions
    // agree because the layer has grown to scale 1 by the time a bottle arrives.
    _hand.pulse(target->getPosition() + Vec2(0, -below));
}

// Ends the current step with a burst, then moves on to the arrow or the next hint. The two closing
// steps have no case here and return at once, as closePipe sets the step itself.
void FeulMakingPlat_2::ToolComplet() {
    // A filled or capped bottle is the one still in sight at the pipe.
    auto atPipe = [this] { return _bottles[1].back->isVisible() ? _bottles[1].back : _bottles[2].back; };
    Vec2 burstAt;
    switch (_step) {
        case kHandleA: burstAt = handleA()->getPosition(); break;
        case kMotorA: burstAt = _motorA->getPosition(); break;
        case kMotorB: burstAt = _motorB->getPosition(); break;
        case kHandleB: burstAt = handleB()->getPosition(); break;
        case kFill:
        case kCap: burstAt = atPipe()->getPosition(); break;
        default: return;
    }
    StepBurst(burstAt, this, kPlantBurstZ);
    ++_step;
    // Reached by this count only from kHandleB (3 to 4), where the next control is on the conveyor
    // still out of sight. From kFill the step becomes kFillClose, and the hint arms the same pipe
    // handle again.
    if (_step == kFill)
        _arrow.enter(dimOverlay(), 1, 1.5f);
    else
        HintHand::rearm(this, 1, [this] { SetHand(); });
}

void FeulMakingPlat_2::TouchEnded(Touch*) {
    _arrow.tap(touchPoint(), [this] { MoveToNext(); });
    tapTarget();
}

// Finds the armed control under the finger, disarms it and runs its use. A bounding box lies in
// the space of the sprite's parent, so the machine room is tested with the scene's touch point and
// the pipe handles with the conveyor layer's.
bool FeulMakingPlat_2::tapTarget() {
    const Vec2 inRoom = touchPoint();
    const Vec2 onLine = touchPointIn(_conveyorLayer);
    struct Target {
        Sprite* sprite;
        Vec2 point;  // the touch where the target's box lies
        std::function<void()> use;
    };
    // The one-second delay equals the handle's turnSeconds. The handle is a member of the scene,
    // so the captured reference outlives this call.
    auto turn = [this](HandleTurn& handle) {
        handle.turn([this, &handle] {
            handle.sprite()->runAction(
                Sequence::create(DelayTime::create(1), CallFunc::create([this] { ToolComplet(); })));
        });
    };
    const Target targets[] = {
        {handleA(), inRoom, [&] { turn(_handleA); }},
        {handleB(), inRoom, [&] { turn(_handleB); }},
        {_motorA, inRoom, [this] { pressMotor(_motorA, false); }},
        {_motorB, inRoom, [this] { pressMotor(_motorB, true); }},
        {_pipeHandleA, onLine, [this] { tapPipe(_pipeHandleA, false); }},
        {_pipeHandleB, onLine, [this] { tapPipe(_pipeHandleB, true); }},
    };
    // Only the first armed target under the finger, in this order.
    for (const Target& t : targets) {
        if (!Opacity::kMark.IsArmed(t.sprite) || !t.sprite->getBoundingBox().containsPoint(t.point)) continue;
        _hand.cancel();
        // Disarmed before its use runs, so a second tap cannot start the same step twice.
        t.sprite->setOpacity(Opacity::kMark.used);
        t.use();
        return true;
    }
    return false;
}

// The stop of all effects has to come before the click, or it would cut the click off as well. The
// new hum's id is kept because MoveToNext ends that sound by itself.
void FeulMakingPlat_2::pressMotor(Sprite* motor, bool changesHum) {
    if (changesHum) {
        // The first hum ends here and the running machine's begins.
        AudioEngine::getInstance()->stopAllEffects();
        _loopSoundId = Effects::loop("machine_5.mp3");
    }
    Effects::play("button_pressed.mp3");
    motor->runAction(
        Sequence::create(ControlPress::create("Motter_on.png", 0.2f), CallFunc::create([this] { ToolComplet(); })));
}

// One handle does both jobs: with a bottle waiting the tap opens the pipe, and since openPipe
// clears the flag, the next tap closes it.
void FeulMakingPlat_2::tapPipe(Sprite* handle, bool capping) {
    Effects::play("button_pressed.mp3");
    if (_bottleWaiting)
        openPipe(handle, capping);
    else
        closePipe(handle, capping);
}

// ToolComplet follows the press after 3 seconds of filling or 1.5 of capping. The handle stays
// disarmed through that wait, until the next SetHand.
void FeulMakingPlat_2::openPipe(Sprite* handle, bool capping) {
    _bottleWaiting = false;
    handle->runAction(Sequence::create(ControlPress::create("Pipe_Handle_On.png", 0.1f),
                                       DelayTime::create(capping ? 1.5f : 3),
                                       CallFunc::create([this] { ToolComplet(); })));
    // Runs beside the handle's own actions: the stream drops from y 720 to 675 for fuel, or to 685
    // for a cap.
    Sprite* stream = capping ? _capStream : _fuelStream;
    stream->runAction(
        Sequence::create(DelayTime::create(0.3f), MoveTo::create(0.3f, DesignPos(513.95f, capping ? 685 : 675))));
    if (!capping)
        handle->runAction(Sequence::create(DelayTime::create(0.2f), CCSoundAction::create("Oil_Pouring.mp3", 3)));
}

// Sends off the bottle at the pipe and, if that was the first, brings up the second. The step goes
// back to the opening one, ready for the next bottle.
void FeulMakingPlat_2::closePipe(Sprite* handle, bool capping) {
    _step = capping ? kCap : kFill;
    // Must be set before the timed StopRolling, which would otherwise stop the line instead of
    // starting it. The timer and the rides share one delay, so belts and bottles set off together
    // after 0.31 seconds.
    _bottleWaiting = true;
    handle->runAction(ControlPress::create("Pipe_Handle_Off.png", 0.1f));
    Sprite* stream = capping ? _capStream : _fuelStream;
    stream->runAction(Sequence::create(DelayTime::create(0.3f), MoveTo::create(0.2f, DesignPos(kStreamRest))));
    scheduleOnce([this](float) { StopRolling(); }, kRestartDelay, "StopRolling");

    Bottle& first = _bottles[1];
    Bottle& second = _bottles[2];
    if (first.back->isVisible()) {
        // The first rides off and the second comes to the pipe.
        ride(first.back, kGoneX, kRestartDelay, true, false);
        ride(first.front, kGoneX, kRestartDelay, false, false);
        if (capping) showAfterRide(first.cap);
        ride(second.front, kAtPipeX, kRestartDelay, false, true);
        ride(second.back, kAtPipeX, kRestartDelay, false, false);
    } else {
        // Replaces the kCap set above: no bottle is left, and the stop at the end of this ride has
        // to finish the level.
        if (capping) _step = kLastRide;
        ride(second.back, kGoneX, kRestartDelay, true, true);
        ride(second.front, kGoneX, kRestartDelay, false, false);
        if (capping) showAfterRide(second.cap);
    }
}

// Moves one part in five seconds after the wait. Hiding comes before the stop, so StopRolling
// already finds the bottle gone. Let just one part of each move stop the conveyor: a second call
// would find _bottleWaiting set and start the line again.
void FeulMakingPlat_2::ride(Node* part, float toX, float wait, bool hide, bool stopsConveyor) {
    // Every part of both bottles keeps the first one's height.
    std::vector<FiniteTimeAction*> steps{DelayTime::create(wait),
                                         MoveTo::create(5, Vec2(toX, _bottles[1].back->getPositionY()))};
    if (hide) steps.push_back(Hide::create());
    if (stopsConveyor) steps.push_back(CallFunc::create([this] { StopRolling(); }));
    part->runAction(Sequence::create(steps));
}

void FeulMakingPlat_2::showAfterRide(Node* node) {
    node->runAction(Sequence::create(DelayTime::create(kRestartDelay), Show::create()));
}

// Works as a switch on _bottleWaiting. In one run the calls go: first bottle arrives, stop; pipe
// closes, start; second arrives, stop; pipe closes, start; second is gone, stop.
void FeulMakingPlat_2::StopRolling() {
    if (_bottleWaiting) {
        _beltA->runAction(Sequence::create(Repeat::create(CCSoundAction::create("machine_4.mp3", 2), kEndless)));
        _bottleWaiting = false;
        pauseConveyor(false);
        return;
    }
    _bottleWaiting = true;
    AudioEngine::getInstance()->stopAllEffects();
    pauseConveyor(true);
    // Tested before the visibility check, because after the last ride both backs are hidden too
    // and the capping run would begin again.
    if (_step == kLastRide) {
        LevelFinish(this, kPlantBurstZ);
    } else if (!_bottles[1].back->isVisible() && !_bottles[2].back->isVisible()) {
        // Both bottles filled and gone: the arrow brings them back for caps.
        _step = kCap;
        _arrow.enter(dimOverlay(), 1, 1.5f);
    } else {
        SetHand();
    }
}

// Pausing keeps the moves queued on belts and gears, so a resume carries on from the same spot.
// The bottles are left out, as their rides end by themselves.
void FeulMakingPlat_2::pauseConveyor(bool paused) {
    auto apply = [paused](Node* node) {
        if (paused)
            node->pause();
        else
            node->resume();
    };
    apply(_beltB);
    apply(_beltA);
    for (Sprite* gear : _gears) apply(gear);
}

// Expects belt A at 500 and belt B at -500. After 6.41 seconds A is at 1500 and jumps to -500
// while B reaches 500, so they have changed places; a whole round takes 12.82 seconds.
void FeulMakingPlat_2::startBelts() {
    // Two copies of the belt a half cycle apart: each crosses from -500 to
    // 1500 and starts again, so the belt seems to run without an end.
    const float y = _beltA->getPositionY();
    _beltA->runAction(
        Sequence::create(DelayTime::create(1.1f), Repeat::create(CCSoundAction::create("machine_4.mp3", 2), kEndless)));
    _beltA->runAction(Sequence::create(
        DelayTime::create(1.1f), Repeat::create(Sequence::create(MoveTo::create(6.41f, Vec2(1500, y)), Hide::create(),
                                                                 Place::create(Vec2(-500, y)), Show::create(),
                                                                 MoveTo::create(6.41f, Vec2(500, y))),
                                                kEndless)));
    _beltB->runAction(Sequence::create(
        DelayTime::create(1.1f),
        Repeat::create(Sequence::create(MoveTo::create(6.41f, Vec2(500, y)), MoveTo::create(6.41f, Vec2(1500, y)),
                                        Hide::create(), Place::create(Vec2(-500, y)), Show::create()),
                       kEndless)));
}

// Starts the filling run from kFill or the capping run from kCap; at any other step the arrow does
// nothing.
void FeulMakingPlat_2::MoveToNext() {
    if (_step != kFill && _step != kCap) return;
    const bool capping = _step == kCap;
    Bottle& first = _bottles[1];

    if (capping) {
        _capStream->setVisible(true);
        _fuelStream->setVisible(false);
    } else {
        Effects::stop(_loopSoundId);
    }
    PartPan::lift(dimOverlay(), &_arrow);
    _conveyorLayer->runAction(ScaleTo::create(0.2f, 1));

    if (!capping) {
        startBelts();
        // One part is enough to stop the line on arrival; _bottleWaiting is still false here, so
        // that call stops it.
        ride(first.front, kAtPipeX, kFirstArrival, false, true);
        ride(first.back, kAtPipeX, kFirstArrival, false, false);
        VoiceLine(this, 1.6f, 3, 3.79f);
        for (Sprite* gear : _gears) gear->runAction(RepeatForever::create(RotateBy::create(2, 360)));
        return;
    }

    // Stopping every action also ends the pause the first run left on them.
    _beltA->stopAllActions();
    _beltB->stopAllActions();
    for (Sprite* gear : _gears) {
        gear->stopAllActions();
        gear->runAction(Sequence::create(DelayTime::create(1.1f), Repeat::create(RotateBy::create(2, 360), kEndless)));
    }
    // The first run left the belts wherever they were paused, and startBelts counts on these two
    // places.
    _beltA->setPosition(DesignPos(500, 251.62f));
    _beltB->setPosition(DesignPos(-500, 251.62f));
    startBelts();
    // The second run's handle takes the first one's place.
    _pipeHandleA->setScale(0);
    _pipeHandleB->setScale(FitX(), FitY());
    // Back to the left edge for the second pass. The backs must be visible again, as they tell
    // closePipe, ToolComplet and StopRolling which bottle is on the line. The fronts stay hidden
    // through this run.
    for (int n = 1; n <= kBottles; ++n) {
        _bottles[n].back->setPosition(DesignPos(kBottleWait));
        _bottles[n].front->setPosition(DesignPos(kBottleWait));
        _bottles[n].front->setVisible(false);
        _bottles[n].back->setVisible(true);
    }
    // The first run ended with this true; left so, the bottle's arrival would start the line
    // rather than stop it.
    _bottleWaiting = false;
    ride(first.front, kAtPipeX, kFirstArrival, false, false);
    ride(first.back, kAtPipeX, kFirstArrival, false, true);
}

/*
 * Runs a packing line on which each bag is dragged to the scale, filled, dragged to the belt and
 * sealed. Progress lives in a step number owned by the caller: SetHand() reads it, shows the hint
 * and arms the control that is due, and the touch methods and timed actions set the next step.
 * BuildPacking() makes most of the sprites, and build() must have stored the nodes and values
 * before any touch is passed on. After the last bag, ToolComplet() ends the level through
 * finish().
 */
#include "Classes/levels/plants/BaggingLine.h"

#include <cstdio>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/DropMarker.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/HintHand.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/plants/ControlPress.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kFrameSeconds = 0.3f;
// On the belt a bag's back half takes the first order and its front half the second, so a sibling
// at z 2 is drawn between them.
constexpr int kSealerZ = 1;
constexpr int kSealerFrontZ = 3;
constexpr int kHeldZ = 20;
constexpr float kHintLower = 40;

Animate* framesOf(const BaggingLine::Frames& f) {
    return Animate::create(Pictures::frames(f.pattern.c_str(), f.first, f.last, kFrameSeconds));
}

HandPath pathOf(Vec2 from, Vec2 to, float seconds) {
    return {.from = from,
            .to = to,
            .seconds = seconds,
            .turns = true,
            .turnFrom = 0,
            .turnTo = 10,
            .turnShowsAndHides = true,
            .pause = std::nullopt};
}

Vec2 below(const Node* control) { return control->getPosition() + Vec2(0, -kHintLower); }

}  // namespace

// Some points go through DesignPos and others are raw. Each has to keep its form, since the
// methods use them exactly as they stand here.
BaggingLine::Points BaggingLine::Points::Standard() {
    Points p;
    p.offStage = DesignPos(-100, 236.71f);
    p.start = DesignPos(53.18f, 236.71f);
    p.scaleRing = DesignPos(224.55f, 237.68f);
    p.onScale = DesignPos(224.55f, 290);
    p.parked = {-50, 50};
    p.sealerRing = {503.57f, 186.28f};
    p.belt = {540, 248.14f};
    p.underPress = {650, 248.14f};
    p.exitX = 1400;
    p.hintStart = DesignPos(48.31f, 198.2f);
    p.hintScale = DesignPos(219.52f, 243.19f);
    return p;
}

// Fills in only part of the nodes. The hand, the pack layer, the ring, the sealer lever, the press
// parts and the rain have to be set by the caller before build() gets them.
void BaggingLine::BuildPacking(Node* pack, const Look& look, Nodes& nodes) {
    Pictures::add(pack, "organic2_Roller4.png", DesignPos(781.13f, 175.75f), 0);
    nodes.slatRight = Pictures::add(pack, "organic2_Roller5.png", DesignPos(791, 187.74f), 0);
    nodes.slatLeft = Pictures::add(pack, "organic2_Roller5.png", DesignPos(77, 187.74f), 0);
    Pictures::add(pack, "organic2_Roller2.png", DesignPos(639.92f, 131.89f), 0);
    Pictures::add(pack, "organic2_Roller3.png", DesignPos(739.63f, 211.25f), look.frontRollerZ);
    for (size_t i = 0; i < nodes.rollers.size(); ++i)
        nodes.rollers[i] =
            Pictures::add(pack, "organic2_Roller6.png", DesignPos(429.64f + 60 * static_cast<float>(i), 134.32f), 0);
    Pictures::add(pack, "organic2_Roller1.png", DesignPos(639.92f, 84.96f), 0);
    Pictures::add(pack, "organic_Table.png", DesignPos(242.06f, 125.41f), look.tableZ);

    Pictures::add(pack, "organic_hopper_Back.png", DesignPos(234.44f, 463.77f), 2);
    nodes.hopperDust = Pictures::add(pack, "organic_hopp_dust1.png", DesignPos(229.41f, 368.92f), 2);
    nodes.hopperDust->setScale(0);
    // Anchored at its top edge, the dust grows downwards when startFill() scales it up from 0; the
    // hopper's filling below is anchored at its bottom edge and rises.
    nodes.hopperDust->setAnchorPoint({0.5f, 1});
    nodes.hopperFull = Pictures::add(pack, look.hopperFull, DesignPos(look.hopperFullAt), 2);
    nodes.hopperFull->setScale(0);
    nodes.hopperFull->setAnchorPoint({0.5f, 0});
    Pictures::add(pack, "organic_hopper_Front.png", DesignPos(234.44f, 463.77f), look.hopperFrontZ);
    Pictures::add(pack, "organic_Pot_pipe_Back.png", DesignPos(7.78f, 598.01f), 2);
    nodes.hopperFlow = Pictures::add(pack, look.flow, DesignPos(210.44f, 571.1f), 2);
    nodes.hopperFlow->setVisible(false);
    Pictures::add(pack, "organic_Pot_pipe_Front.png", DesignPos(7.78f, 598.01f), 4);
    nodes.hopperHandle = Pictures::add(pack, "Comman_Machinehandle.png", DesignPos(60.64f, 591.04f), look.handleZ);
    // The used opacity marks the handle as not yet armed; it stays so until SetHand() reaches its
    // step.
    nodes.hopperHandle->setOpacity(Opacity::kMark.used);
    nodes.fillHandle = Pictures::add(pack, "Comman_Machinehandle.png", DesignPos(225.52f, 414.4f), look.handleZ);
    nodes.fillHandle->setOpacity(Opacity::kMark.used);

    Pictures::add(pack, "organic_weight_Counter.png", DesignPos(194.55f, 263.13f), look.counterZ);
    Label* weight =
        Label::createWithTTF("00", "DIGITAL DISMAY.ttf", 30, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
    weight->setColor({0, 0, 0});
    weight->setPosition(DesignPos(109.11f, 347) + look.weightNudge);
    pack->addChild(weight, look.counterZ);
    nodes.weightLabel = weight;

    const Vec2 offStage = Points::Standard().offStage;
    // Sets are counted from 1, as _bag is, so slot 0 of these arrays is not filled here.
    for (int n = 1; n <= kBagSets; ++n) {
        nodes.bagBacks[n] = Pictures::add(pack, look.bagBack, offStage, look.bag.back);
        Sprite* front = Pictures::add(pack, look.bagFront, offStage, look.bag.front);
        front->setOpacity(Opacity::kMark.used);
        nodes.bagFronts[n] = front;
        // As a child of the front half, the filling travels with the bag, and no method has to
        // move it. Its full scale is 1, not the screen fit, because the parent's scale already
        // applies to it.
        Sprite* fill = Pictures::addUnscaled(front, look.bagFill, DesignPos(look.fillAt), -1);
        fill->setAnchorPoint({0.5f, 0});
        fill->setScale(0);
        nodes.bagFills[n] = fill;
    }
}

void BaggingLine::build(LevelScene* scene, int& step, std::function<void()> setHand, const Nodes& nodes,
                        const Values& values) {
    _scene = scene;
    // Only the address is kept, so the caller's step must outlive this object's use; both sides
    // see each other's changes.
    _step = &step;
    _setHand = std::move(setHand);
    _nodes = nodes;
    _values = values;
    _dragMode = kHoldsNothing;
    _bag = 1;
    _ticks = 0;
    // The hopper and fill handles turn by 40 degrees, not a full turn.
    _hopperTurn.build(_nodes.hopperHandle, {.turnSeconds = 1, .degrees = 40}, CCSoundAction::timed);
    // Opening and closing are two opposite turns of one handle, 40 and -40 degrees, so each fill
    // brings it back to where it began.
    _fillOpen.build(_nodes.fillHandle, {.turnSeconds = 1, .degrees = 40}, CCSoundAction::timed);
    _fillClose.build(_nodes.fillHandle, {.turnSeconds = 1, .degrees = -40}, CCSoundAction::timed);
}

void BaggingLine::rearmHint(float delay) { HintHand::rearm(_scene, delay, _setHand); }

// Not a plain redraw of the hint: three of the cases also move the step on. A repeated call can
// therefore do something else. Called at kFillDue it arms the fill handle, but called again at
// kFillArmed it arms the bag for the belt, so it must run once for each event.
void BaggingLine::SetHand() {
    HintHand* hand = _nodes.hand;
    const Points& p = _values.points;
    switch (*_step) {
        case kBagToScale:
            hand->sprite()->setRotation(0);
            hand->sprite()->setPosition(p.hintStart);
            hand->sprite()->setVisible(true);
            hand->path(pathOf(p.hintStart, p.hintScale, 1));
            Opacity::kMark.Arm(bagFront());
            break;
        case kHopperDue:
            if (_values.hopperPrompt > 0) _scene->VoiceEffect(_values.hopperPrompt);
            hand->pulse(below(_nodes.hopperHandle));
            // The step goes on to the bag at once, but the bag is armed only by the next call,
            // which TapHopperHandle() makes once the hopper has filled.
            _hopperTurn.arm();
            *_step = kBagToScale;
            break;
        case kFillDue:
            hand->pulse(below(_nodes.fillHandle));
            // Reached twice for each bag, first when it lands on the scale and again when
            // SetWait() has counted to the full weight. TapFillHandle() tells the two apart.
            _fillOpen.arm();
            *_step = kFillArmed;
            break;
        case kFillArmed:
            hand->path(pathOf(p.hintScale, p.belt, 1.5f));
            Opacity::kMark.Arm(bagFront());
            break;
        case kOnBelt:
            hand->pulse(below(_nodes.sealerLever));
            Opacity::kMark.Arm(_nodes.sealerLever);
            *_step = kLeverArmed;
            break;
        default: break;
    }
}

// Called late on purpose of two timers: a second after the fill handle is closed, and 0.8 seconds
// after the last bag is done. The step says which of the two it was.
void BaggingLine::ToolComplet() {
    switch (*_step) {
        case kFillArmed:
            _scene->StepBurst(_values.points.onScale, _nodes.packLayer);
            SetHand();
            break;
        case kLineDone: finish(); break;
        default: break;
    }
}

void BaggingLine::finish() {
    // The flow from the hopper repeats for ever once started, so it has to be stopped here. An
    // empty flag name means that nothing is saved.
    _nodes.hopperFlow->stopAllActions();
    _nodes.hopperFlow->setVisible(false);
    if (!_values.flag.empty()) UserDefault::getInstance()->setBoolForKey(_values.flag, true);
    _scene->LevelFinish(_nodes.packLayer);
}

// Moves the set that _bag names now, so NextBag() has to count up first. The halves are separate
// sprites and stay together only because both moves have the same length and target.
void BaggingLine::BringBag() {
    bagBack()->runAction(MoveTo::create(0.5f, _values.points.start));
    bagFront()->runAction(MoveTo::create(0.5f, _values.points.start));
}

void BaggingLine::placeBag(Vec2 at, ZOrders z) {
    Sprite* back = bagBack();
    Sprite* front = bagFront();
    back->setPosition(at);
    front->setPosition(at);
    back->getParent()->reorderChild(back, z.back);
    front->getParent()->reorderChild(front, z.front);
}

void BaggingLine::showWeight(int weight) {
    char text[16];
    // Pads to two digits, so 5 shows as "05" and 12 as "12". Any 32-bit int fits in the 16 bytes.
    std::snprintf(text, sizeof text, "%02d", weight);
    _nodes.weightLabel->setString(text);
}

bool BaggingLine::PickBag(Vec2 point) {
    Sprite* back = bagBack();
    Sprite* front = bagFront();
    // The mark is only tested here, not used up, so a bag let go short of its target can be picked
    // up again. It is cleared when the bag lands.
    if (!front || !front->getBoundingBox().containsPoint(point) || !Opacity::kMark.IsArmed(front)) return false;

    Effects::play("tap.mp3");
    back->getParent()->reorderChild(back, kHeldZ);
    front->getParent()->reorderChild(front, kHeldZ);
    _nodes.hand->cancel();
    HintHand::cancelRearm(_scene);
    // The tag set by endFill() tells a full bag from an empty one. One ring serves both drags, so
    // it is moved to the right target before it is shown.
    if (front->getTag() == kFilledTag) {
        _dragMode = kHoldsFullBag;
        back->setPosition(point);
        front->setPosition(point);
        _nodes.packRing->moveTo(_values.points.sealerRing);
        // The bag has left the scale; ReleaseBag() puts the full weight back if it returns there.
        showWeight(0);
    } else {
        _dragMode = kHoldsEmptyBag;
        _nodes.packRing->moveTo(_values.points.scaleRing);
    }
    _nodes.packRing->show();
    return true;
}

void BaggingLine::DragBag(Vec2 point) {
    if (_dragMode == kHoldsNothing) return;
    Sprite* front = bagFront();
    bagBack()->setPosition(point);
    front->setPosition(point);
    // The bag lands as soon as it meets the ring, while the finger is still down, not on release.
    if (!_nodes.packRing->meets(front->getBoundingBox())) return;

    if (_dragMode == kHoldsEmptyBag) {
        if (!_values.scaleSound.empty()) Effects::play(_values.scaleSound);
        front->setOpacity(Opacity::kMark.used);
        _nodes.packRing->hide();
        _nodes.packRing->moveTo(_values.points.parked);
        // Holding nothing makes the later moves of this same touch return at the top, and makes
        // ReleaseBag() return false instead of sending the bag back.
        _dragMode = kHoldsNothing;
        placeBag(_values.points.onScale, _values.onScale);
        *_step = kFillDue;
        SetHand();
    } else {
        landOnBelt();
    }
}

void BaggingLine::landOnBelt() {
    _nodes.packRing->hide();
    *_step = kOnBelt;
    _dragMode = kHoldsNothing;
    bagFront()->setOpacity(Opacity::kMark.used);
    placeBag(_values.points.belt, {kSealerZ, kSealerFrontZ});

    Sprite* back = bagBack();
    const Prompt& prompt = _values.beltPrompt;
    // The spoken prompt comes with the first bag only, and a number of 0 turns it off.
    if (_bag == 1 && prompt.number > 0) {
        _scene->VoiceLine(prompt.saidByScene ? static_cast<Node*>(_scene) : back, prompt.delay, prompt.number,
                          prompt.seconds);
    }
    const Vec2 underPress = _values.points.underPress;
    // Only the back half carries the callback, so the hint step runs once. It comes after the 2
    // second move, which means the lever cannot be armed before the bag is under the press.
    back->runAction(Sequence::create(MoveTo::create(2, underPress), CallFunc::create(_setHand)));
    bagFront()->runAction(MoveTo::create(2, underPress));

    _nodes.slatRight->runAction(MoveBy::create(2, Vec2(100, 0)));
    _nodes.slatRight->runAction(CCSoundAction::create("machine_4.mp3", 2));
    _nodes.slatLeft->runAction(MoveBy::create(2, Vec2(100, 0)));
    for (Sprite* roller : _nodes.rollers) roller->runAction(RotateBy::create(2, 360));
}

// Returns true only if a bag was still held. An empty bag goes back to the start and a full one to
// the scale, with its weight shown again.
bool BaggingLine::ReleaseBag() {
    if (_dragMode == kHoldsEmptyBag) {
        _dragMode = kHoldsNothing;
        bagBack()->setPosition(_values.points.start);
        bagFront()->setPosition(_values.points.start);
    } else if (_dragMode == kHoldsFullBag) {
        _dragMode = kHoldsNothing;
        placeBag(_values.points.onScale, _values.backOnScale);
        showWeight(kFullWeight);
    } else {
        return false;
    }
    _nodes.packRing->hide();
    rearmHint(_values.releaseHintDelay);
    return true;
}

bool BaggingLine::TapHopperHandle(Vec2 point) {
    return _hopperTurn.tap(
        point,
        [this] {
            std::vector<FiniteTimeAction*> flow{DelayTime::create(1), Show::create()};
            if (!_values.flowOnce.pattern.empty()) flow.push_back(framesOf(_values.flowOnce));
            // This loop has no end, so it must be the last part of the sequence. It runs on
            // through all the bags until finish() stops it.
            flow.push_back(RepeatForever::create(framesOf(_values.flowLoop)));
            _nodes.hopperFlow->runAction(Sequence::create(flow));
            _nodes.hopperFull->runAction(Sequence::create(DelayTime::create(1.3f), ScaleTo::create(1, FitX(), FitY()),
                                                          CallFunc::create(_setHand)));
        },
        _nodes.hand);
}

bool BaggingLine::TapFillHandle(Vec2 point) {
    // The count is 0 before a fill and at the full weight after it, so the same handle first opens
    // and then closes. endFill() sets it back to 0 for the next bag.
    if (_ticks == 0)
        return _fillOpen.tap(
            point, [this] { startFill(); }, _nodes.hand);
    return _fillClose.tap(
        point, [this] { endFill(); }, _nodes.hand);
}

void BaggingLine::startFill() {
    // The first run comes on top of the repeats, hence the 1 taken off: a full weight of 20 would
    // need 19 repeats to give 20 ticks. With fewer, SetWait() would never reach its end and the
    // line would stand still.
    _scene->schedule([this](float dt) { SetWait(dt); }, 0.3f, kFullWeight - 1, 1, "SetWait");
    if (_values.rains) {
        startRain();
    } else if (!_values.dust.pattern.empty()) {
        Sprite* dust = _nodes.hopperDust;
        // The loop from the bag before is still running on this sprite and would animate alongside
        // the new one.
        dust->stopAllActions();
        dust->runAction(Sequence::create(DelayTime::create(1), ScaleTo::create(0.2f, FitX(), FitY()),
                                         RepeatForever::create(framesOf(_values.dust))));
    }
    if (Sprite* fill = _nodes.bagFills[_bag])
        fill->runAction(Sequence::create(DelayTime::create(1), ScaleTo::create(6, 1)));
}

void BaggingLine::endFill() {
    log("Procss %d", *_step);
    _ticks = 0;
    // The stream stays animating at scale 0; this only ends it from sight
    // and, a second later, the chore.
    _nodes.hopperDust->runAction(Sequence::create(DelayTime::create(1), Hide::create(), ScaleTo::create(0, 0),
                                                  Show::create(), CallFunc::create([this] { ToolComplet(); })));
    // Tagged at once, but the bag can be picked up only when ToolComplet() arms it a second later.
    bagFront()->setTag(kFilledTag);
}

void BaggingLine::startRain() {
    const Rain& r = _values.rain;
    for (size_t i = 0; i < _nodes.rain.size(); ++i) {
        Sprite* piece = _nodes.rain[i];
        // The whole-number division makes pieces fall in pairs. With pairSeconds at 0.5, pieces 0
        // and 1 start at once, 2 and 3 after 0.5 seconds, 4 and 5 after 1 second.
        const float delay = r.pairSeconds * static_cast<float>(i / 2);
        const float u = Random::fraction();
        const float x = piece->getPositionX();
        piece->runAction(Sequence::create(DelayTime::create(delay), Show::create(),
                                          MoveTo::create(1 + 2 * u, Vec2(x, r.floorY)), Hide::create(),
                                          MoveTo::create(0, Vec2(x, r.topY))));
        // A separate action, so the click keeps its own time beside the fall; stopRain() ends
        // both.
        piece->runAction(
            Sequence::create(DelayTime::create(delay + r.clickDelay), CCSoundAction::create(r.click, r.clickSeconds)));
    }
}

void BaggingLine::stopRain() {
    for (Sprite* piece : _nodes.rain) {
        piece->stopAllActions();
        piece->setVisible(false);
    }
}

void BaggingLine::SetWait(float) {
    if (!_values.tick.empty()) Effects::play(_values.tick);
    ++_ticks;
    showWeight(_ticks);
    // Earlier ticks only count. The last one sets the step back to kFillDue, so that SetHand()
    // arms the handle again, this time for closing.
    if (_ticks != kFullWeight) return;
    if (_values.rains) stopRain();
    *_step = kFillDue;
    SetHand();
}

bool BaggingLine::TapSealer(Vec2 point) {
    Sprite* lever = _nodes.sealerLever;
    // The touch is tested first, so a tap beside the lever does not use up its mark. Once taken, a
    // second tap on it is refused and the bag is not sealed twice.
    if (!lever->getBoundingBox().containsPoint(point) || !Opacity::kMark.Take(lever)) return false;

    Effects::play("tap.mp3");
    PullLever(lever);
    _nodes.hand->cancel();

    const Vec2 shove{120, 0};
    Sprite* back = bagBack();
    // Both halves wait and are shoved alike, 0.2 + 0.1 + 0.5 = 0.8 seconds. Then the front hides
    // and the back changes to the sealed picture, which leaves alone. The move by nothing is just
    // a pause.
    bagFront()->runAction(Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.1f, Vec2()),
                                           MoveBy::create(0.5f, shove), Hide::create()));
    back->runAction(Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.1f, Vec2()), MoveBy::create(0.5f, shove),
                                     Pictures::swapFor(_values.sealedBag, 0.1f),
                                     MoveTo::create(5, Vec2(_values.points.exitX, back->getPositionY()))));

    // Whatever the belt's earlier nudges did, each cycle leaves the slats
    // at the same two places.
    const float slatY = 187.74f;
    Sprite* right = _nodes.slatRight;
    Sprite* left = _nodes.slatLeft;
    // The slats follow each other round: the right one runs out, reappears at the left and crosses
    // to the right place, while the left one crosses first and then goes round. Each leg takes 4
    // seconds over about 714 units, so the belt's pace stays nearly even.
    right->runAction(Sequence::create(DelayTime::create(0.8f), MoveTo::create(4, Vec2(1505, slatY)), Hide::create(),
                                      MoveTo::create(0, Vec2(77.66f, slatY * FitY())), Show::create(),
                                      MoveTo::create(4, Vec2(791.67f, slatY))));
    left->runAction(Sequence::create(DelayTime::create(0.8f), MoveTo::create(4, Vec2(791.67f, slatY * FitY())),
                                     MoveTo::create(4, Vec2(1505, slatY)), Hide::create(),
                                     MoveTo::create(0, Vec2(77.66f, slatY * FitY())), Show::create()));
    if (_values.beltHumDelay > 0)
        right->runAction(
            Sequence::create(DelayTime::create(_values.beltHumDelay), CCSoundAction::create("machine_4.mp3", 8)));
    else
        right->runAction(CCSoundAction::create("machine_4.mp3", 8));
    // Four turns of 2 seconds after the 0.8 second wait, which ends with the slats at 8.8 seconds.
    for (Sprite* roller : _nodes.rollers)
        roller->runAction(Sequence::create(DelayTime::create(0.8f), Repeat::create(RotateBy::create(2, 360), 4)));

    // Arm and jaw mirror each other and both reach 0 at 0.3 + 0.5 = 0.8 seconds, just as the bag's
    // shove ends. Changing one of these times means changing the other.
    _nodes.pressArm->runAction(Sequence::create(DelayTime::create(0.3f), RotateTo::create(0.5f, 0),
                                                DelayTime::create(0.1f), RotateTo::create(0.5f, 30)));
    _nodes.pressJaw->runAction(Sequence::create(DelayTime::create(0.3f), RotateTo::create(0.5f, 0),
                                                DelayTime::create(0.1f), RotateTo::create(0.5f, -30)));
    lever->runAction(Sequence::create(DelayTime::create(0.7f), Pictures::swapFor("Pipe_Handle_Off.png", 0.1f)));
    // The next bag is called while the sealed one is still sliding out, which takes until at least
    // 5.8 seconds, so the two must not use the same sprites.
    _scene->scheduleOnce([this](float) { NextBag(); }, 1.7f, "NextBag");
    return true;
}

void BaggingLine::NextBag() {
    log("Bag No%d", _bag);
    ++_bag;
    // Past the last bag _bag no longer names one, and the path from here through finish() does not
    // touch any bag.
    if (_bag > kBags) {
        *_step = kLineDone;
        _scene->scheduleOnce([this](float) { ToolComplet(); }, 0.8f, "ToolComplet");
        return;
    }
    BringBag();
    *_step = kBagToScale;
    // The 0.8 seconds outlast the 0.5 second slide of BringBag(), so the bag is at its start point
    // before the hint arms it.
    rearmHint(0.8f);
}

void BaggingLine::PullLever(Sprite* lever) { lever->runAction(ControlPress::create("Pipe_Handle_On.png", 0.1f)); }

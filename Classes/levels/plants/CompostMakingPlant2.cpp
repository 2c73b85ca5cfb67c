/*
 * Plays a level in two parts on one scene, with a packing layer parked to the right of the
 * composting line. A step counter drives it: SetHannd arms the next control and advances the
 * counter, a tap in tapControl starts that control's animation, and a timer or the animation's end
 * calls for the next hint. ToolComplet closes the composting part and brings in the arrow, whose
 * tap runs MoveToNext. From then on hints and completions go to the bagging line.
 */
#include "Classes/levels/plants/CompostMakingPlant2.h"

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/PartPan.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/plants/LandAndGo.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Between the pot's back at 4 and its front at 7, so a landed piece shows inside the pot, and
// behind the machine's front and the belt rollers at 8.
constexpr int kCompostZ = 5;
// Names the repeating drop that startMotor schedules, so that MoveToNext can stop it.
const char* const kCompostKey = "JanretCompos";

// Where a compost piece lands in the pot, by draw.
const Vec2 kLandings[3] = {{858.95f, 273.59f}, {813.07f, 272.13f}, {764.11f, 277.08f}};
const Vec2 kBeltStart{80, 346.47f};
constexpr float kBeltEndX = 674.29f;  // raw
const Vec2 kPotAt{801.07f, 269.62f};

std::string compostPicture() {
    return Pictures::numbered("organic_Compost%d.png", static_cast<int>(Random::below(3)) + 1);
}

}  // namespace

Scene* CompostMakingPlant2::createScene() { return LevelScene::createSceneOf<CompostMakingPlant2>(); }

CompostMakingPlant2::CompostMakingPlant2() : CompostMakingPlant2(PackingValues()) {}

// The level's flag is the bagging line's to write, from its table.
CompostMakingPlant2::CompostMakingPlant2(const BaggingLine::Values& packing)
    : LevelScene({.voiceSet = 6, .mapLevel = 6, .writesFlag = false}), _packing(packing) {}

// Static because the default constructor calls it for an argument, before any member of the object
// exists.
BaggingLine::Values CompostMakingPlant2::PackingValues() {
    BaggingLine::Values v;
    v.points = BaggingLine::Points::Standard();
    v.flag = "Level7";
    v.sealedBag = "organic_packeClose.png";
    v.hopperPrompt = 0;
    v.flowLoop = {"organic_Pot_pipe_dust%d.png", 1, 4};
    v.scaleSound = "effect_slurp.mp3";
    v.onScale = {1, 3};
    v.beltPrompt = {.number = 7, .delay = 2, .seconds = 1.83f, .saidByScene = false};
    v.releaseHintDelay = 0.3f;
    v.backOnScale = {1, 3};
    v.dust = {"organic_hopp_dust%d.png", 1, 4};
    v.rains = false;
    v.tick = "step5_rotate.mp3";
    v.beltHumDelay = 0;
    return v;
}

BaggingLine::Look CompostMakingPlant2::PackingLook() {
    BaggingLine::Look look;
    look.frontRollerZ = 0;
    look.tableZ = 0;
    look.hopperFull = "organic_hopper_fulldust.png";
    look.hopperFullAt = {235.41f, 466.28f};
    look.hopperFrontZ = 4;
    look.flow = "organic_Pot_pipe_dust1.png";
    look.handleZ = 5;
    look.counterZ = 0;
    look.weightNudge = {-5, 5};
    look.bagBack = "organic_packetBack.png";
    look.bagFront = "organic_packetFront.png";
    look.bagFill = "organic_packefill.png";
    look.bag = {0, 3};
    look.fillAt = {50.75f, 110};
    return look;
}

// The order matters: the hint hand is built from the pipe handle's position, and _nodes has to
// hold the hand, the press, the lever and the packing ring before _line.build receives it.
void CompostMakingPlant2::BuildLevel() {
    Pictures::add(this, "common_bg2.png", WindowCentre(), 0);
    _lineLayer = Layer::create();
    _lineLayer->setPosition(460, 0);
    addChild(_lineLayer, 0);
    _packLayer = Layer::create();
    _packLayer->setPosition(1300, 0);
    addChild(_packLayer, 0);
    _nodes.packLayer = _packLayer;

    buildLine();
    buildSteamPipe();

    _hand.build(this, 600, _pipeHandle->getPosition());
    _nodes.hand = &_hand;
    _lineLayer->runAction(MoveTo::create(1, Vec2{0, 0}));
    Sprite* overlay = AddDimOverlay();
    overlay->setOpacity(0);
    _arrow.build(this, FactIntro::kZ);

    BaggingLine::BuildPacking(_packLayer, PackingLook(), _nodes);
    _packRing.build(this, 30, BaggingLine::Points::Standard().scaleRing, 3);
    _packRing.sprite()->setScale(FitMean());
    _nodes.packRing = &_packRing;

    // The callback leads back to SetHannd, so a hint the line asks for passes through the same
    // switch as the composting hints and reaches the line by its default case.
    _line.build(
        this, _step, [this] { SetHannd(); }, _nodes, _packing);
    VoiceLine(this, 1.2f, 5, 2.6f);
    // Comes 0.2 s after the line layer's slide ends. The hand sits on the scene, so its fixed
    // points match the switches once that layer rests at 0.
    HintHand::rearm(this, 1.2f, [this] { SetHannd(); });
}

// Depth sorts the parts around the compost at 5: those at 4 lie behind it, those at 7 and 8 hide
// it. Parts added to `back` and `front` are placed in that sprite's own space.
void CompostMakingPlant2::buildLine() {
    Layer* line = _lineLayer;
    Sprite* back = Pictures::add(line, "organic_MachinBack.png", DesignPos(-55, 270), 0);
    back->setAnchorPoint({0.5f, 0.3f});
    Pictures::addUnscaled(back, "organic_MachinShadow1.png", DesignPos(266.02f, 234.95f), -1);
    Pictures::addUnscaled(back, "organic_MachinShadow2.png", DesignPos(275.09f, 15.26f), -1);
    // The compost inside the machine; it never moves.
    for (Sprite*& piece : _compostPile) piece = Pictures::add(line, compostPicture(), DesignPos(kBeltStart), kCompostZ);

    Sprite* front = Pictures::add(line, "MachinFront2.png", DesignPos(-55, 270), 8);
    front->setAnchorPoint({0.5f, 0.3f});
    Pictures::addUnscaled(front, "organic_Machine_Door_toop1.png", DesignPos(311.41f, 488.51f), 0);
    Pictures::add(line, "organic_Machine_Door_side2.png", DesignPos(211.9f, 451.28f), 0);
    Pictures::addUnscaled(front, "organic_Machine_keyHole.png", DesignPos(177.17f, 335.7f), 0);
    Pictures::addUnscaled(front, "organic_MachinButton_off.png", DesignPos(284.01f, 333.76f), 0)
        ->setOpacity(Opacity::kMark.used);

    _rollerAnim = Pictures::add(line, "organic2_roller_anim1.png", DesignPos(413.9f, 258.68f), 4);
    Pictures::add(line, "organic_Machin_Roller3.png", DesignPos(415.21f, 259.16f), 4);
    Pictures::add(line, "organic_Machin_Roller1.png", DesignPos(394.93f, 287.61f), 8);
    // The rollers stand 60 apart, from x 130 for i = 0 to x 670 for i = 9, just short of the
    // belt's end at 674.29.
    for (size_t i = 0; i < _beltRollers.size(); ++i)
        _beltRollers[i] =
            Pictures::add(line, "sorting_Roller_part6.png", DesignPos(130 + 60 * static_cast<float>(i), 289.07f), 8);
    Pictures::add(line, "organic_Machin_Roller5.png", DesignPos(420, 259.65f), 8);
    _motorSwitch = Pictures::add(line, "Motter_Off.png", DesignPos(406.44f, 221.71f), 8);
    // Starts at the used mark, as the stove switch and the pipe handle do, until SetHannd arms it.
    _motorSwitch->setOpacity(Opacity::kMark.used);

    Pictures::add(line, "organic_Stove_base.png", DesignPos(801.07f, 167.8f), 4);
    Pictures::add(line, "organic_Stove_normal.png", DesignPos(803.51f, 192.28f), 4);
    _stoveHeat = Pictures::add(line, "organic_Stove_Heat.png", DesignPos(803.51f, 192.28f), 4);
    _stoveHeat->setOpacity(0);
    Pictures::add(line, "organic_Stove_Stand.png", DesignPos(801.07f, 167.8f), 4);
    Pictures::add(line, "organic_Pot_Back.png", DesignPos(kPotAt), 4);
    Pictures::add(line, "organic_Pot_Front.png", DesignPos(kPotAt), 7);
    _stoveSwitch = Pictures::add(line, "organic_Stove_Off.png", DesignPos(802.53f, 129.86f), 7);
    _stoveSwitch->setOpacity(Opacity::kMark.used);
    _linkPipe = Pictures::add(line, "organic_Pot_pipe_Back.png", DesignPos(1030, 250), 7);
}

// These parts hang on the scene, not on the line layer, so they don't take part in its opening
// slide. MoveToNext has to hide the pipe and show the press itself.
void CompostMakingPlant2::buildSteamPipe() {
    _steamNozzle = Pictures::add(this, "top_light.png", {803.02f * FitX() + 5, 584.07f * FitY()}, 0);
    _pipePart = Pictures::add(this, "Pipe_Part.png", {803.02f, 687.5f}, 0);
    _pipePart->setAnchorPoint({0.5f, 1});
    Pictures::add(this, "organic_topPipe.png", DesignPos(517, 705), 0);
    _pipeHandle = Pictures::add(this, "Pipe_Handle_Off.png", {801.03f, 719.45f}, 0);
    _pipeHandle->setOpacity(Opacity::kMark.used);

    // The press and its lever wait behind the pipe until the bagging line.
    Sprite* arm = Pictures::add(this, "organic_packing_part1.png", DesignPos(798.97f, 636.51f), 0);
    arm->setAnchorPoint({0.5f, 0.9f});
    arm->setVisible(false);
    arm->setRotation(30);
    Sprite* jaw = Pictures::addUnscaled(arm, "organic_packing_part2.png", {20.58f, 16.65f}, -1);
    jaw->setAnchorPoint({0.8f, 0.9f});
    // The jaw is the arm's child, so its -30 cancels the arm's 30 and it hangs upright while the
    // arm leans.
    jaw->setRotation(-30);
    jaw->setVisible(false);
    Sprite* lever = Pictures::add(this, "Pipe_Handle_Off.png", {801.03f, 719.45f}, 0);
    lever->setOpacity(Opacity::kMark.used);
    lever->setVisible(false);
    _nodes.pressArm = arm;
    _nodes.pressJaw = jaw;
    _nodes.sealerLever = lever;
}

// Each of the first three steps arms one control and moves on: the first call arms the motor and
// leaves 1, the second the stove and leaves 2, the third the pipe and leaves 3. It must therefore
// run once per chore; a second call before the motor is tapped would arm the stove early.
void CompostMakingPlant2::SetHannd() {
    switch (_step) {
        case kMotorHintDue:
            _hand.pulse(DesignPos(401.75f, 171.77f));
            Opacity::kMark.Arm(_motorSwitch);
            _step = kMotorArmed;
            break;
        case kMotorArmed:
            _hand.pulse(DesignPos(861.06f, 125.41f), -90);
            Opacity::kMark.Arm(_stoveSwitch);
            _step = kStoveArmed;
            break;
        case kStoveArmed:
            _hand.pulseBelow(_pipeHandle);
            Opacity::kMark.Arm(_pipeHandle);
            _step = kPipeArmed;
            break;
        case kPipeArmed: break;
        default: _line.SetHand(); break;
    }
}

void CompostMakingPlant2::ToolComplet() {
    // At kPipeArmed the caller is the nozzle arriving at the end of openPipe; at other steps the
    // finished chore is the bagging line's.
    if (_step != kPipeArmed) {
        _line.ToolComplet();
        return;
    }
    StepBurst(DesignPos(kPotAt), _lineLayer);
    _arrow.enter(dimOverlay(), 1, 1.5f);
    _step = kSteamDown;
}

// The ride takes 6 s and a new piece comes every 3 s, so about two share the belt. The target
// reuses the piece's own fitted y, which keeps the ride level.
void CompostMakingPlant2::JanretCompos(float) {
    const Vec2 landing = kLandings[Random::below(3)];
    Sprite* piece = Pictures::add(_lineLayer, compostPicture(), DesignPos(kBeltStart), kCompostZ);
    // Landed, it lies in the pot, behind its front.
    piece->runAction(LandAndGo::create(
        {MoveTo::create(6, Vec2(kBeltEndX, piece->getPositionY())), JumpTo::create(0.5f, DesignPos(landing), 80, 1)}));
}

void CompostMakingPlant2::TouchBegan(Touch*) { _line.PickBag(touchPointIn(_packLayer)); }

void CompostMakingPlant2::TouchMoved(Touch*) { _line.DragBag(touchPointIn(_packLayer)); }

void CompostMakingPlant2::TouchEnded(Touch*) {
    _line.ReleaseBag();
    tapControl(touchPoint());
}

// The first control hit ends the search. Each bounding box is tested before Take, because Take
// uses the control up and must not run for a tap elsewhere.
bool CompostMakingPlant2::tapControl(Vec2 point) {
    if (_arrow.tap(point, [this] { MoveToNext(); })) {
        Effects::stop(_motorLoopId);
        return true;
    }
    if (_motorSwitch->getBoundingBox().containsPoint(point) && Opacity::kMark.Take(_motorSwitch)) {
        startMotor();
        return true;
    }
    if (_stoveSwitch->getBoundingBox().containsPoint(point) && Opacity::kMark.Take(_stoveSwitch)) {
        lightStove();
        return true;
    }
    if (_pipeHandle->getBoundingBox().containsPoint(point) && Opacity::kMark.Take(_pipeHandle)) {
        openPipe();
        return true;
    }
    // The hopper and fill handles are tested in the packing layer's space; the sealer's lever
    // hangs on the scene and gets the scene's point.
    const Vec2 onPack = touchPointIn(_packLayer);
    return _line.TapSealer(point) || _line.TapHopperHandle(onPack) || _line.TapFillHandle(onPack);
}

void CompostMakingPlant2::startMotor() {
    Effects::play("tap.mp3");
    _rollerAnim->runAction(
        RepeatForever::create(Animate::create(Pictures::frames("organic2_roller_anim%d.png", 1, 8, 0.1f))));
    for (Sprite* roller : _beltRollers) roller->runAction(Repeat::create(RotateBy::create(3, 360), kEndless));
    _hand.cancel();
    _motorLoopId = Effects::loop("machine_4.mp3");
    Pictures::swap(_motorSwitch, "Motter_on.png");
    schedule([this](float dt) { JanretCompos(dt); }, 3, kEndless, 0.2f, kCompostKey);
    // Leaves time for the first piece to land: 0.2 s of delay, 6 s of ride and 0.5 s of jump end
    // at 6.7 s, before the stove's hint at 8.3 s.
    HintHand::rearm(this, 8.3f, [this] { SetHannd(); });
}

void CompostMakingPlant2::lightStove() {
    Effects::play("tap.mp3");
    Pictures::swap(_stoveSwitch, "organic_Stove_On.png");
    _hand.cancel();
    // No timer is needed here: the end of the 2 s fade calls the hint, so the pipe is armed once
    // the stove is fully hot.
    _stoveHeat->runAction(
        Sequence::create(FadeTo::create(2, 255), CallFunc::create(this, &CompostMakingPlant2::SetHannd)));
}

void CompostMakingPlant2::openPipe() {
    Effects::play("tap.mp3");
    BaggingLine::PullLever(_pipeHandle);
    _hand.cancel();
    _line.BringBag();
    ParticleSystem* steam = ParticleSystem::create("steam.plist");
    steam->setPosition(105, 10);
    _steamNozzle->addChild(steam, -1);
    // The step is still kPipeArmed when the 3 s descent ends, which is how ToolComplet knows the
    // composting part is done.
    _steamNozzle->runAction(Sequence::create(MoveTo::create(3, DesignPos(803.02f, 467.25f)),
                                             CallFunc::create(this, &CompostMakingPlant2::ToolComplet)));
}

void CompostMakingPlant2::MoveToNext() {
    _pipePart->setVisible(false);
    _steamNozzle->setVisible(false);
    _pipeHandle->setVisible(false);
    _nodes.sealerLever->setVisible(true);
    _nodes.pressArm->setVisible(true);
    _nodes.pressJaw->setVisible(true);

    PartPan::run(_lineLayer, _packLayer, dimOverlay(), &_arrow);
    // Timed with the pan: the slat stays hidden for the first second, and the link pipe disappears
    // at its end.
    _nodes.slatLeft->runAction(Sequence::create(Hide::create(), DelayTime::create(1), Show::create()));
    _linkPipe->runAction(Sequence::create(DelayTime::create(1), Hide::create()));
    // Off the screen the line would go on adding a piece every 3 s for as
    // long as the player stays; nothing of it can be seen any more.
    _lineLayer->runAction(
        Sequence::create(DelayTime::create(1), CallFunc::create([this] { unschedule(kCompostKey); })));

    // Has to be set before the hint falls due in 1.2 s, so that SetHannd leaves the hand to the
    // bagging line's first chore.
    _step = BaggingLine::kHopperDue;
    VoiceLine(this, 1.2f, 6, 5);
    HintHand::rearm(this, 1.2f, [this] { SetHannd(); });
}

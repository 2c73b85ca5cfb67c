/*
 * Runs a street-cleaning level as a fixed chain of drag chores: litter is swept onto a heap, the
 * heap goes into the bin, insects are sprayed, two potholes are filled and tarred, and the worn
 * line is repainted. TouchBegan decides what the finger holds and stores it in _roadTool,
 * TouchMoved passes control to that tool's move method, and TouchEnded lets go. The move methods
 * test a probe sprite that trails the finger against a marker or target. _roadCounter is shared by
 * all the chores and counts something different in each, so a chore has to reset it before the
 * next one starts. CheckDraw closes the level after the line is done.
 */
#include "Classes/levels/first_five/Road_viwe.h"

#include <algorithm>
#include <cmath>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ScalePulse.h"
#include "Classes/levels/first_five/ThumbPulse.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr int kMarkerZ = 0;
constexpr int kWasteZ = 20;
constexpr int kToolZ = 50;
constexpr int kHandZ = 800;
constexpr float kMarkerTurn = 3;
// The hints glide at 313 points a second, whatever the distance.
constexpr float kHintSecondsPerPoint = 2.0f / 626.0f;

// A piece on the heap, and a pothole's patch from its pour until CheckDraw
// rewards it; the bin marker carries the DoneTag once the heap is in the bin.
constexpr int kOnHeap = 2;
constexpr int kFreshTar = 5;
constexpr int kRewarded = 1;
// The fresh line's tag once the street has been copied onto the canvas, and
// a line dot's once counted.
constexpr int kSnapshotTaken = 2;
// Tag values repeat between kinds of sprite: 1 is both a rewarded patch and a counted dot, 2 both
// a heaped piece and the copied line. That works because each sprite is only compared with the
// tags of its own kind.
constexpr int kDotCounted = 1;

// Offsets from the finger, in points. With the finger at (600, 500) a swept piece is drawn at
// (460, 260), the broom's tip. kRollerHome is the exception: a design position that goes through
// DesignPos before use.
const Vec2 kBroomTip{-140, -240};
const Vec2 kSprayHeld{0, 75};
const Vec2 kSprayTip{-30, 150};
const Vec2 kRollerTip{0, -30};
const Vec2 kRollerHome{381.65f, 381.41f};
constexpr float kLineReach = 51;  // the scan's first "best", in points
constexpr int kDotsForLine = 48;

// Design coordinates, where row i belongs to waste i + 1: piece 4 starts at {59.18, 448.28}, the
// fourth row. SetHand and takeHeap name pieces by number, so moving rows changes which piece they
// mean.
constexpr float kWasteSpots[Road_viwe::kWasteCount][2] = {
    {593.87f, 389.43f}, {639.27f, 207.69f}, {806.59f, 399.4f},  {59.18f, 448.28f},  {279.35f, 425.83f},
    {777.08f, 133.35f}, {322.8f, 137.81f},  {487.03f, 170.8f},  {836.09f, 220.74f}, {200.55f, 239.71f},
    {187.1f, 141.38f},  {690.18f, 376.46f}, {598.9f, 125.89f},  {505.51f, 393.89f}, {310.31f, 286.56f},
    {459.15f, 322.55f}, {443.1f, 246.68f},  {447.64f, 478.28f}, {490.92f, 523.67f}, {308.85f, 478.28f}};

// Rounds to the nearest hundredth: 1.236 becomes 123.6, then 124, then 1.24.
float twoDecimals(float v) { return std::round(v * 100) / 100; }

// The jump has no net displacement, so it only adds one 10-point arc to the slide, and the swarm
// still ends on the given spot after 2 seconds.
FiniteTimeAction* hop(Vec2 to) { return Spawn::create(JumpBy::create(2, Vec2{}, 10, 1), MoveTo::create(2, to)); }
}  // namespace

Scene* Road_viwe::createScene() { return LevelScene::createSceneOf<Road_viwe>(); }

Road_viwe::Road_viwe() : LevelScene(Frame{.voiceSet = 1, .mapLevel = 1, .writesFlag = false}) {}

void Road_viwe::BuildLevel() {
    // The order matters: buildTools places the pothole marker on _leftFill, which buildInsects
    // creates.
    buildStreet();
    buildInsects();
    buildTools();
    buildIntro();
}

void Road_viwe::buildStreet() {
    const Size win = Director::getInstance()->getWinSize();
    _roadBackground = Pictures::add(this, "Road_clinigBG.png", WindowCentre(), 0);
    _oldLine = Pictures::addUnscaled(this, "oldLine.png", {655.27f, 315.11f}, 0);
    _newLine = Pictures::addUnscaled(this, "newLine.png", {655.27f, 315.11f}, 0);
    _newLine->setVisible(false);
    // Holds a copy of the street with the worn line over the fresh one; the
    // roller rubs holes into it.
    _lineCanvas = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (_lineCanvas) {
        _lineCanvas->setPosition(WindowCentre());
        // The canvas shares z 0 with both lines but is added after them, so it covers them. The
        // potholes, added later still, stay on top of it.
        addChild(_lineCanvas, 0);
    } else {
        logWarning("Road_viwe: no line canvas; the line shows fresh once it is painted");
    }

    _rightPothole = Pictures::addUnscaled(this, "Roadclinig_Potholes1.png", DesignPos(814.04f, 323.04f), 0);
    _rightFill = Pictures::addUnscaled(this, "Roadclinig_fil.png", DesignPos(803.99f, 321.5f), 0);
    // Fills and patches begin at scale 0, out of sight, and grow in place: landSoil raises the
    // fills step by step, pour opens the patches.
    _rightFill->setScale(0);
    _rightPatch = Pictures::addUnscaled(this, "Roadclinig_coal2.png", DesignPos(803.99f, 321.5f), 0);
    _rightPatch->setScale(0);
    _leftPothole = Pictures::add(this, "Roadclinig_Potholes.png", DesignPos(384.24f, 408.89f), 0);
    _leftWater = Pictures::add(this, "Roadclinig_water.png", DesignPos(384.73f, 410.35f), 0);
}

void Road_viwe::buildInsects() {
    const float fx = FitX(), fy = FitY();
    _insectSwarm3 = Pictures::add(this, "Roadclinig_Lice_3.png", DesignPos(410.67f, 406.86f), 0);
    _insectSwarm1 = Pictures::add(this, "Roadclinig_Lice_1.png", DesignPos(371.27f, 399.89f), 0);
    _insectSwarm2 = Pictures::add(this, "Roadclinig_Lice_2.png", DesignPos(340, 390), 0);

    // Each swarm runs two endless actions side by side, a path and a quicker wobble. For this one
    // the path takes 0.2 + 3 + 0.2 + 3 = 6.4 seconds and the wobble 0.5. The wobble's scales are
    // multiplied by the fit factors because ScaleTo sets an absolute scale and would otherwise
    // undo the fit to the window.
    _insectSwarm3->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.2f, -40), MoveTo::create(3, DesignPos(330, 406.86f)),
                         RotateTo::create(0.2f, 5), MoveTo::create(3, DesignPos(420.67f, 406.86f)))));
    _insectSwarm3->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(0.2f, fx, 0.9f * fy), ScaleTo::create(0.2f, 0.9f * fx, fy), ScaleTo::create(0.1f, fx, fy))));

    _insectSwarm1->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), hop(DesignPos(340, 390)), hop(DesignPos(410.67f, 406.86f)),
                         hop(DesignPos(371.27f, 399.89f)), hop(DesignPos(320, 420)), DelayTime::create(0.5f))));
    _insectSwarm1->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.2f, 0.8f * fx, fy), ScaleTo::create(0.2f, fx, 0.9f * fy),
                         ScaleTo::create(0.2f, 1.1f * fx, fy), ScaleTo::create(0.1f, fx, fy))));

    _insectSwarm2->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.2f, -40), MoveTo::create(5, DesignPos(420, 416.86f)),
                         RotateTo::create(0.2f, 5), MoveTo::create(5, DesignPos(340, 390)), DelayTime::create(0.5f))));
    _insectSwarm2->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 0.8f * fx, 0.9f * fy),
                                               ScaleTo::create(0.2f, fx, 1.1f * fy), ScaleTo::create(0.1f, fx, fy))));

    _leftFill = Pictures::addUnscaled(this, "Roadclinig_Fill.png", DesignPos(384.73f, 410.35f), 0);
    _leftFill->setScale(0);
    _leftPatch = Pictures::addUnscaled(this, "Roadclinig_coal2.png", DesignPos(384.73f, 410.35f), 0);
    _leftPatch->setScale(0);
}

void Road_viwe::buildTools() {
    _binBack = Pictures::add(this, "Roadclinig_dusbinBack.png", DesignPos(154.51f, 508.68f), 0);
    // Over the litter that lands between the two halves.
    _binFront = Pictures::add(this, "Roadclinig_dustbinFront.png", DesignPos(154.51f, 508.68f), 2);
    Sprite* car = Pictures::addUnscaled(this, "Roadclinig_Car.png", DesignPos(701.2f, 541.18f), 2);
    car->setScale(FitMean());
    // The probe is not hidden, but z -1 puts it beneath the street at 0, so the player doesn't see
    // it. The move methods use its box to decide what the held tool touches.
    _roadProbe.build(this, DesignPos(701.2f, 541.18f),
                     {.picture = "Brush_1.png", .z = -1, .hidden = false, .scale = FitMean()});
    _heapMarker.build(this, kMarkerZ, DesignPos(222.44f, 345.01f), kMarkerTurn);
    _binMarker.build(this, 3, DesignPos(154.51f, 540), kMarkerTurn);

    for (int i = 0; i < kWasteCount; ++i) {
        // Pieces are numbered from 1 while the table and the hint order are indexed from 0.
        const int n = i + 1;
        _wasteSpots[n] = DesignPos(kWasteSpots[i][0], kWasteSpots[i][1]);
        _roadWastes[n] =
            Pictures::addUnscaled(this, Pictures::numbered("Roadclinig_Waste%d.png", n), _wasteSpots[n], kWasteZ);
        _roadWastes[n]->setScale(FitMean());
        _roadHintOrder[i] = n;
    }

    Sprite* panel = Pictures::add(this, "classroom_sidePanel.png", DesignPos(970.82f, 398.92f), 0);
    struct ToolLook {
        const char* thumb;
        Vec2 thumbAt;
        const char* tool;
        Vec2 toolAt;
    };
    // The row order has to follow the tool numbers, since the rest of the code reaches these
    // entries through kBroom, kSpray, kSoil, kTar and kPaint.
    const ToolLook looks[] = {
        {"Roadclinig_Broom_Thumb.png", {984.28f, 575.07f}, "Roadclinig_Broom-Use.png", {984.28f, 575.07f}},
        {"Roadclinig_Spray_Thumb.png", {983.31f, 467.74f}, "Roadclinig_spary1.png", {983.31f, 467.74f}},
        {"Roadclinig_Siol_Thumb.png", {980, 373.89f}, "Roadclinig_Siol_Thumb.png", {976.82f, 393.89f}},
        {"Roadclinig_CoalTar_Thumb.png", {974.23f, 302.04f}, "Roadclinig_Coal_Tar.png", {974.23f, 302.04f}},
        {"Roadclinig_Paint_thumb.png", {976.33f, 206.71f}, "Roadclinig_Paint_Back.png", {976.33f, 206.71f}},
    };
    std::vector<ToolThumb> tools;
    for (const ToolLook& look : looks) {
        Sprite* thumb = Pictures::add(this, look.thumb, DesignPos(look.thumbAt), 0);
        Sprite* tool = Pictures::addUnscaled(this, look.tool, DesignPos(look.toolAt), kToolZ);
        tools.push_back({thumb, tool, thumb->getPosition()});
    }
    tools[0].tool->setAnchorPoint({0.7f, 0.7f});
    ToolTray::Values trayValues;
    trayValues.pulseRest = ThumbPulse::uniformRest();
    // A thumb has to be brighter than the waiting grey to be picked. Greying one to
    // Opacity::kWaiting, as pickThumb and landSoil do, therefore also takes it out of play.
    trayValues.pick = ThumbPick::brighterThan(Opacity::kWaiting);
    trayValues.workingScale = {FitMean(), FitMean()};
    trayValues.returnSeconds = 0.2f;
    trayValues.armDelay = 0.2f;
    trayValues.armFade = 0;
    _tray.build(panel, tools, trayValues);

    _sprayMist = Sprite::create("Roadclinig_spray.png");
    _sprayMist->setPosition(-4.01f, 152.81f);
    _sprayMist->setVisible(false);
    // As a child of the spray tool the mist travels with it; its position is in the tool's own
    // coordinates, and z -1 draws it behind the can.
    _tray.tool(kSpray).tool->addChild(_sprayMist, -1);

    _tarStream = Pictures::addUnscaled(this, "Roadclinig_coal1.png", DesignPos(403.21f, 525.7f), 30);
    // Anchored at its top right corner, the stream grows down and to the left from the point where
    // pour places it.
    _tarStream->setAnchorPoint({1, 1});
    _tarStream->setScale(0);
    _swarmMarker.build(this, kMarkerZ, DesignPos(377.27f, 403.86f), kMarkerTurn);
    _potholeMarker.build(this, 50, _leftFill->getPosition(), kMarkerTurn);
    _hintHand.build(this, kHandZ, _roadWastes[17]->getPosition() + Vec2(30 * FitX(), -30 * FitY()), 20);

    _paintCartBack = Pictures::add(this, "Roadclinig_Paint_Back.png", DesignPos(400.13f, 249.19f), 20);
    _paintRoller = Pictures::add(this, "Roadclinig_Brush.png", DesignPos(kRollerHome), 20);
    _paintRoller->setAnchorPoint({0.3f, 0.8f});
    _paintCartFront = Pictures::add(this, "Roadclinig_PaintFront.png", DesignPos(400.13f, 249.19f), 25);
    // The cart's three pieces stay hidden until the paint thumb is picked; touchRoller ignores the
    // roller until then.
    for (Sprite* s : {_paintCartBack, _paintRoller, _paintCartFront}) s->setVisible(false);

    const Vec2 lineStart{731.2f, 150.35f}, lineEnd{517.95f, 643.49f};
    for (int i = 0; i < kLinePointCount; ++i) {
        // Spaces the points evenly with both ends included: f is 0 at the first point and 1 at the
        // last, so the first is lineStart and the last lineEnd. kLinePointCount must be above 1,
        // or this divides by zero.
        const float f = static_cast<float>(i) / (kLinePointCount - 1);
        const Vec2 p = lineStart + (lineEnd - lineStart) * f;
        _linePoints.push_back(DesignPos(twoDecimals(p.x), twoDecimals(p.y)));
        Sprite* dot = Pictures::addUnscaled(this, "Brush_1.png", _linePoints.back(), -1);
        dot->setScale(FitMean());
        _lineDots.push_back(dot);
    }

    // A piece lands on the heap and stays there, as it is.
    BinDrop::Values onHeap;
    onHeap.bounce = false;
    onHeap.landing = _heapMarker.sprite()->getPosition();
    onHeap.jumpHeight = 40;
    onHeap.shrinkWithJump = true;
    onHeap.endScale = std::nullopt;
    onHeap.hideAfter = false;
    // SetHand and moveBroom read this tag to pass over pieces already swept.
    onHeap.tag = kOnHeap;
    onHeap.total = kWasteCount;
    _heapDrop.build(onHeap, &_heapMarker);

    // The whole heap goes into the bin at once and stays in sight there.
    BinDrop::Values inBin;
    inBin.bins = {_binBack, _binFront};
    inBin.landing = _binBack->getPosition() + Vec2(0, 20);
    inBin.jumpHeight = 30;
    inBin.shrinkWithJump = true;
    inBin.endScale = 0.8f * FitMean();
    inBin.hideAfter = false;
    inBin.itemZ = 1;
    inBin.tag = std::nullopt;
    _binDrop.build(inBin, &_binMarker);
}

void Road_viwe::buildIntro() {
    FactIntro::Values v;
    v.facts = {
        {"Road clean-up  everyone's responsibility.", 25, {30, 20}, 0.5f, 2.9f},
        {"Every weekend residents opportunity to beautify area.Removes dirt and debris from City streets or road",
         25,
         {30, 20},
         3.8f,
         5},
        {"To provide a healthy, safe, and attractive environment for residents and visitors.", 25, {30, 20}, 9.2f, 5},
    };
    v.endDelay = 0.2f;
    v.fittedSkipBounce = false;
    v.skipExitX = 1500;
    AddFactIntro(v);
}

void Road_viwe::AfterIntro() {
    // Only the broom is armed here. The later thumbs are armed by the chore before them: the spray
    // in moveHeap, the soil through the tray in moveSpray, the tar in landSoil and the paint in
    // moveTar.
    _tray.arm(kBroom, 1.1f, 0, true);
    VoiceLine(_tray.tool(kBroom).thumb, 1.1f, 1, 2.48f);
    setTouchOn();
}

void Road_viwe::armThumb(int n, float delay) { _tray.arm(n, delay, 0); }

void Road_viwe::pulseRoller() {
    _paintRoller->runAction(ScalePulse::create({1.2f * FitMean(), 1.2f * FitMean()}, {FitMean(), FitMean()}));
}

// --- hints -------------------------------------------------------------------

void Road_viwe::SetHand() {
    const Vec2 heap = _heapMarker.sprite()->getPosition();
    switch (_roadHandMode) {
        case kSweepHint: {
            for (int done = 0; done < static_cast<int>(Random::below(3)); ++done)
                std::shuffle(_roadHintOrder.begin(), _roadHintOrder.end() - 1, RandomBits{});
            // Takes the first piece in the hint order that is not yet on the heap.
            const auto next = std::find_if(_roadHintOrder.begin(), _roadHintOrder.end(),
                                           [this](int n) { return waste(n)->getTag() != kOnHeap; });
            // Nothing left to sweep: a hint would point at a piece already on
            // the heap, or at none at all.
            if (next == _roadHintOrder.end()) {
                _hintHand.cancel();
                return;
            }
            _roadHintWaste = *next;
            const Vec2 piece = waste(_roadHintWaste)->getPosition();
            const float d = heap.distance(piece);
            // The distance is taken from the piece itself, though the hand sets out 30 points
            // below it. At design size piece 17 lies about 241.6 points from the heap, which gives
            // a glide of roughly 0.77 seconds.
            const float t = d * kHintSecondsPerPoint;
            log("%d Distance %f  Speed %f", _roadHintWaste, d, t);
            _hintHand.path({.from = piece - Vec2(0, 30),
                            .to = heap,
                            .seconds = t,
                            .turnFrom = 0,
                            .turnTo = _roadHintWaste == 4 ? 20.0f : -30.0f,
                            .turnShowsAndHides = false});
            break;
        }
        case kHeapHint: {
            const Vec2 from = heap - Vec2(30, 0);
            const Vec2 to = _binBack->getPosition() + Vec2(0, 20);
            // Set before the path starts, so the hand already stands at the angle the path turns
            // from.
            hand()->setRotation(90);
            _hintHand.path({.from = from,
                            .to = to,
                            .seconds = HandPath::secondsFor(from, to, kHintSecondsPerPoint),
                            .turnFrom = 90,
                            .turnTo = 0,
                            .turnShowsAndHides = false});
            break;
        }
        case kLineHint:
            hand()->setRotation(180);
            _hintHand.path({.from = _linePoints.front(), .to = _linePoints.back(), .seconds = 2, .turns = false});
            break;
        default: break;
    }
}

// Called at the end of each pour and once more after the line is painted. A patch still tagged
// kFreshTar means a pour has just ended: it gets its burst, is retagged and the call returns. With
// no such patch left the call falls through to LevelFinish. Both pours must therefore have been
// rewarded before finishLine schedules its call, or the level would not end.
void Road_viwe::CheckDraw() {
    for (Sprite* patch : {_leftPatch, _rightPatch}) {
        if (patch->getTag() == kFreshTar) {
            StepBurst(patch);
            patch->setTag(kRewarded);
            return;
        }
    }
    LevelFinish();
}

// --- touches -----------------------------------------------------------------

void Road_viwe::TouchBegan(Touch*) {
    // All three run on every touch, each testing its own target, and return without effect when it
    // is missed. If more than one matched, the last would decide _roadTool.
    pickThumb();
    touchRoller();
    takeHeap();
}

void Road_viwe::TouchMoved(Touch*) {
    switch (_roadTool) {
        case kBroom: moveBroom(); break;
        case kSpray: moveSpray(); break;
        case kSoil: moveSoil(); break;
        case kTar: moveTar(); break;
        case kHeap: moveHeap(); break;
        case kRoller: moveRoller(); break;
        default: break;
    }
}

void Road_viwe::TouchEnded(Touch*) {
    switch (_roadTool) {
        case kBroom:
        case kSpray:
        case kSoil:
        case kTar: releaseTool(); break;
        case kHeap: releaseHeap(); break;
        case kRoller: releaseRoller(); break;
        default: break;
    }
}

void Road_viwe::pickThumb() {
    // Zero means that no armed thumb was hit; _roadTool is then left as it was.
    const int n = _tray.pick(touchPoint());
    if (n == 0) return;
    _roadTool = n;
    _tray.hold(touchPoint());
    Sprite* thumb = _tray.tool(n).thumb;
    switch (n) {
        case kBroom:
            _heapMarker.show();
            SetHand();
            break;
        case kSpray: _swarmMarker.show(); break;
        case kSoil:
            _potholeMarker.show();
            // Stays in view, greyed, while a load is carried.
            thumb->setOpacity(Opacity::kWaiting);
            thumb->setScale(FitMean());
            break;
        case kTar: _potholeMarker.show(); break;
        case kPaint:
            // The cart comes out instead; the thumb is spent.
            thumb->setOpacity(Opacity::kWaiting);
            thumb->setScale(FitMean());
            _roadTool = kNoTool;
            // The tray took hold of the paint tool above, like any other. Forgetting it and
            // shrinking it to nothing leaves the cart as the only thing to drag.
            _tray.forget();
            _tray.tool(n).tool->setScale(0);
            for (Sprite* s : {_paintRoller, _paintCartBack, _paintCartFront}) s->setVisible(true);
            pulseRoller();
            break;
        default: break;
    }
}

void Road_viwe::touchRoller() {
    // Once the line is painted the roller leaves with the cart: touching it
    // must not start a second stroke, stop the fanfare or end the level again.
    if (_lineDone || !_paintRoller->isVisible() || !_paintRoller->getBoundingBox().containsPoint(touchPoint())) return;
    Effects::play("tap.mp3");
    // A counter of 0 means the stroke has not begun, so the hand shows the way and the marker
    // waits at the line's first point. Once moveRoller has set it to 1, touching the roller again
    // leaves both alone.
    if (_roadCounter == 0) {
        _roadHandMode = kLineHint;
        SetHand();
        _potholeMarker.moveTo(_linePoints.front());
    }
    // Done once per level. The copy is taken while the old line is still showing; then the old
    // line is hidden and the fresh one shown beneath the canvas. A second copy would cover the
    // strokes already rubbed through. Without a canvas the fresh line simply appears at once.
    if (_newLine->getTag() != kSnapshotTaken) {
        _newLine->setTag(kSnapshotTaken);
        if (_lineCanvas && _lineCanvas->begin()) {
            _lineCanvas->drawNode(_roadBackground);
            _lineCanvas->drawNode(_oldLine);
            _lineCanvas->end();
        }
        _newLine->setVisible(true);
        _oldLine->setVisible(false);
        reorderChild(_paintRoller, 25);
        _paintRoller->stopAllActions();
        _paintRoller->setScale(1);
    }
    _roadTool = kRoller;
}

void Road_viwe::takeHeap() {
    if (_roadHandMode != kHeapHint || DoneTag::Is(_binMarker.sprite())) return;
    // One piece stands for the whole heap, because endSweep and releaseHeap put all of them on the
    // same spot.
    if (!waste(19)->getBoundingBox().containsPoint(touchPoint())) return;
    Effects::play("tap.mp3");
    _hintHand.cancel();
    _heapMarker.hide();
    _binMarker.show();
    _roadTool = kHeap;
}

// --- sweeping ------------------------------------------------------------------

void Road_viwe::moveBroom() {
    _tray.hold(touchPoint());
    _roadProbe.follow(touchPoint(), kBroomTip);
    // The broom carries one piece at a time. If it touches several, the lowest number wins, and
    // the others wait until the held piece is dropped or released.
    if (_heldWaste == 0) {
        for (int n = 1; n <= kWasteCount; ++n) {
            if (waste(n)->getTag() == kOnHeap || !_roadProbe.meets(waste(n))) continue;
            _hintHand.cancel();
            _heldWaste = n;
            Effects::play("tap.mp3");
            break;
        }
    }
    if (_heldWaste != 0) {
        Sprite* piece = waste(_heldWaste);
        piece->setPosition(touchPoint() + kBroomTip);
        if (_heapMarker.reachedBy(_roadProbe.box())) {
            _tray.tool(kBroom).tool->stopAllActions();
            _heapDrop.drop(piece);
            // Counts pieces delivered, not picked up: a piece let go on the way adds nothing and
            // can be swept again.
            ++_roadCounter;
            _heldWaste = 0;
        }
    }
    log("Counter %d", _roadCounter);
    if (_roadCounter == kWasteCount) endSweep();
}

void Road_viwe::endSweep() {
    _roadHandMode = kHeapHint;
    // Any value other than kWasteCount keeps the test in moveBroom from matching again; moveHeap
    // sets the counter back to 0 for the spraying.
    _roadCounter = 35;
    _tray.tool(kBroom).thumb->stopAllActions();
    // The spray waits for the heap to go into the bin.
    _tray.finish(0.2f, 0.2f, false);
    _heapMarker.hide();
    StepBurst(_heapMarker.sprite());
    // With no tool set, lifting the finger skips releaseTool, so the hint started below is not
    // cancelled by that release.
    _roadTool = kNoTool;
    // Gathers the pieces on one point, including the last, whose drop has only just started, so
    // that they can be dragged as one.
    for (int n = 1; n <= kWasteCount; ++n) waste(n)->setPosition(_heapMarker.sprite()->getPosition());
    SetHand();
}

void Road_viwe::moveHeap() {
    _roadProbe.follow(touchPoint());
    for (int n = 1; n <= kWasteCount; ++n) waste(n)->setPosition(touchPoint());
    // The DoneTag makes this a one-time step; takeHeap reads it too, so a binned heap can't be
    // picked up again.
    if (DoneTag::Is(_binMarker.sprite()) || !_binMarker.meets(_roadProbe.box())) return;

    DoneTag::Mark(_binMarker.sprite());
    _roadTool = kNoTool;
    _binDrop.drop(std::vector<Sprite*>(_roadWastes.begin(), _roadWastes.end()));
    StepBurst(_binBack->getPosition() + Vec2(0, 20));
    _roadCounter = 0;
    armThumb(kSpray, 0.2f);
    VoiceLine(_tray.tool(kSpray).thumb, 1.1f, 2, 2.7f);
}

// --- spraying ------------------------------------------------------------------

void Road_viwe::moveSpray() {
    _tray.hold(touchPoint(), kSprayHeld);
    _roadProbe.follow(touchPoint(), kSprayTip);
    Sprite* spray = _tray.tool(kSpray).tool;
    const struct {
        Sprite* swarm;
        uint8_t step;
    } swarms[] = {{_insectSwarm3, 50}, {_insectSwarm2, 20}, {_insectSwarm1, 20}};
    for (const auto& s : swarms) {
        // A swarm already cleared has opacity 0 and is skipped. The running-actions test allows
        // one hit per puff; otherwise every touch move over a swarm would take another step off
        // it.
        if (!_roadProbe.meets(s.swarm) || s.swarm->getOpacity() < 51 || spray->getNumberOfRunningActions() > 0)
            continue;
        _swarmMarker.hide();
        const uint8_t left = static_cast<uint8_t>(s.swarm->getOpacity() - s.step);
        s.swarm->setOpacity(left);
        Effects::play("sc3_spray1.mp3");
        spray->runAction(Sequence::create(Animate::create(Pictures::frames("Roadclinig_spary%d.png", 2, 1, 0.2f)),
                                          DelayTime::create(0.1f)));
        _sprayMist->runAction(Sequence::create(Show::create(), DelayTime::create(0.2f), Hide::create()));
        // From full opacity, 255, the swarm with step 50 goes 205, 155, 105, 55 and is cleared on
        // the fourth hit; those with step 20 reach 95 on the eighth. A swarm that survives a hit
        // keeps at least 100, so the subtraction can't wrap below zero.
        if (left <= 99) {
            ++_roadCounter;
            s.swarm->setOpacity(0);
        }
        break;
    }
    if (_roadCounter != 3) return;

    StepBurst(_swarmMarker.sprite());
    _swarmMarker.hide();
    _roadCounter = 0;
    _tray.finish(0.2f);  // greys the spray and arms the soil
    VoiceLine(_tray.tool(kSoil).thumb, 0.2f, 3, 1.6f);
    _roadTool = kNoTool;
}

// --- filling -------------------------------------------------------------------

void Road_viwe::moveSoil() {
    _tray.hold(touchPoint());
    _roadProbe.follow(touchPoint());
    const Node* target = nullptr;
    // Loads 0 to 2 go into the left hole and 3 to 5 into the right. The first three are tested
    // against the water itself, the rest against the marker, which landSoil moves to the right
    // hole after the third.
    if (_roadCounter >= 0 && _roadCounter <= 2)
        target = _leftWater;
    else if (_roadCounter >= 3 && _roadCounter <= 5)
        target = _potholeMarker.sprite();
    if (target && _roadProbe.meets(target)) landSoil(_roadCounter <= 2 ? _leftFill : _rightFill);
}

void Road_viwe::landSoil(Sprite* fill) {
    Effects::play("putdust.mp3");
    _potholeMarker.hide();
    _roadTool = kNoTool;
    // The soil heaps up a third at a time, a plain scale.
    fill->runAction(ScaleTo::create(0.2f, fill->getScaleX() + 0.33f));
    Sprite* load = _tray.tool(kSoil).tool;
    _tray.forget();
    load->setPosition(fill->getPosition());
    load->runAction(ScaleTo::create(0.2f, 0));
    armThumb(kSoil, 0.2f);
    ++_roadCounter;

    if (_roadCounter == 3) {
        StepBurst(_leftFill);
        _potholeMarker.moveTo(_rightFill->getPosition());
    } else if (_roadCounter == 6) {
        _potholeMarker.moveTo(_leftPothole->getPosition());
        Sprite* soilThumb = _tray.tool(kSoil).thumb;
        // The thumb was armed again for a next load just above, as after every load. The sixth is
        // the last, so that is stopped and the thumb returns to its resting size and grey.
        soilThumb->stopAllActions();
        soilThumb->setScale(FitMean());
        soilThumb->setOpacity(Opacity::kWaiting);
        StepBurst(_rightFill);
        armThumb(kTar, 0);
        VoiceLine(_tray.tool(kTar).thumb, 0.01f, 4, 1.78f);
        _roadCounter = 0;
    }
}

void Road_viwe::moveTar() {
    _tray.hold(touchPoint());
    _roadProbe.follow(touchPoint());
    if (!_potholeMarker.meets(_roadProbe.box())) return;
    // The counter picks the hole: 0 pours on the left and 1 on the right. Each branch moves the
    // marker to the next target, where it stays hidden until pickThumb or touchRoller brings it
    // back into play.
    if (_roadCounter == 0) {
        pour(_leftPatch, {473.58f, 559.58f}, DesignPos(403.21f, 525.7f), false, {_leftPothole, _leftWater, _leftFill});
        _potholeMarker.moveTo(_rightFill->getPosition());
        armThumb(kTar, 2.5f);
        _roadCounter = 1;
    } else if (_roadCounter == 1) {
        pour(_rightPatch, {911.32f, 469.77f}, DesignPos(839.98f, 438.8f), true, {_rightPothole, _rightFill});
        _potholeMarker.moveTo(_linePoints.front());
        _tray.tool(kTar).thumb->runAction(Sequence::create(
            DelayTime::create(2.5f), FadeTo::create(0, Opacity::kWaiting), ScaleTo::create(0, FitMean())));
        armThumb(kPaint, 2.5f);
        VoiceLine(_tray.tool(kPaint).thumb, 2.6f, 5, 2.1f);
        _roadCounter = 0;
    }
}

// Plays one pour as parallel timelines on the can, the stream, the patch and the sprites of the
// hole. The finger loses the can at once, so the rest runs without input and ends with CheckDraw
// rewarding the patch.
void Road_viwe::pour(Sprite* patch, Vec2 canSpot, Vec2 streamSpot, bool streamShows, const std::vector<Sprite*>& hole) {
    Effects::play("putdust.mp3");
    patch->setTag(kFreshTar);
    _roadTool = kNoTool;
    _potholeMarker.hide();
    const ToolThumb& tar = _tray.tool(kTar);
    _tray.forget();

    // The can needs 0.1 + 0.2 + 2 + 0.1 + 0.1 = 2.5 seconds to pour and return, the delay moveTar
    // gives the next thumb. Changing a step here means changing it there as well, or a tool could
    // be taken while the can is still out.
    tar.tool->runAction(Sequence::create(
        MoveTo::create(0.1f, canSpot), RotateTo::create(0.2f, -70), DelayTime::create(2), RotateTo::create(0.1f, 0),
        CallFunc::create(this, &Road_viwe::CheckDraw), MoveTo::create(0.1f, tar.home), ScaleTo::create(0, 0)));

    _tarStream->runAction(Sequence::create(DelayTime::create(0.3f), CCSoundAction::create("add_water.mp3", 1)));
    std::vector<FiniteTimeAction*> stream{MoveTo::create(0, streamSpot)};
    // The first pour ends by hiding the stream, so the second has to show it again.
    if (streamShows) stream.push_back(Show::create());
    // Timed to the can: the stream opens at 0.3 seconds, when the tilt is complete, and goes at
    // 0.3 + 0.2 + 1.8 = 2.3, as the can starts to turn upright.
    stream.insert(stream.end(), {DelayTime::create(0.3f), ScaleTo::create(0.2f, FitX(), FitY()),
                                 DelayTime::create(1.8f), Hide::create(), ScaleTo::create(0, 0)});
    _tarStream->runAction(Sequence::create(stream));

    // Patch and hole begin to fade together, after 0.6 + 0.2 + 0.2 = 1 second, and leave the plain
    // street in view.
    patch->runAction(Sequence::create(DelayTime::create(0.6f), ScaleTo::create(0.2f, FitX(), FitY()),
                                      DelayTime::create(0.2f), FadeTo::create(1, 0)));
    for (Sprite* s : hole) s->runAction(Sequence::create(DelayTime::create(1), FadeTo::create(1, 1), Hide::create()));
}

// --- painting ------------------------------------------------------------------

void Road_viwe::moveRoller() {
    // In this first stage the roller follows the finger freely until its tip meets the marker at
    // the line's start. That sets the counter to 1, and from the next move on the painting below
    // takes over.
    if (_roadCounter == 0) {
        _roadProbe.follow(touchPoint(), kRollerTip);
        _paintRoller->setPosition(touchPoint());
        if (!_potholeMarker.meets(_roadProbe.box())) return;
        _hintHand.cancel();
        _roadProbe.sprite()->setScale(5.5f * FitMean());
        _roadProbe.sprite()->setPosition(_linePoints.front() + Vec2(30, -100));
        // From now on the roller keeps to the line, point by point.
        _paintRoller->setPosition(_linePoints.front());
        _lastLinePoint = 0;
        _roadCounter = 1;
        return;
    }
    // Any other counter value belongs to another chore and paints nothing.
    if (_roadCounter != 1) return;

    if (!_paintLoopOn) {
        _paintLoopOn = true;
        Effects::loop("effect_piece_flip.mp3");
    }
    // Walks the points from the start and paints each one that is nearer to the finger than those
    // before it and lies beyond the last painted. If point 7 was last and points 8, 9 and 10 are
    // 40, 25 and 12 points away, all three are stamped in one move, so a quick finger leaves no
    // gaps. A finger 51 points or more from the whole line paints nothing, and the roller never
    // goes back.
    float best = kLineReach;
    for (int j = 0; j < kLinePointCount; ++j) {
        const float d = touchPoint().distance(linePoint(j));
        if (d >= best) continue;
        if (j > _lastLinePoint) paintTo(j);
        // The stroke counts as complete with enough dots collected or with the roller practically
        // on the last point, so reaching the end is sufficient even if some dots were passed over.
        if (_dotsCounted >= kDotsForLine || _paintRoller->getPosition().distance(_linePoints.back()) < 2) {
            finishLine();
            return;
        }
        best = d;
    }
}

void Road_viwe::paintTo(int j) {
    _lastLinePoint = j;
    const Vec2 p = linePoint(j);
    _paintRoller->setPosition(p);
    if (_lineCanvas && _lineCanvas->begin()) {
        // Where the stamp is opaque the canvas turns clear and the fresh line
        // beneath shows; the stamp leaves no colour of its own.
        Sprite* stamp = Sprite::create("Brush_1.png");
        stamp->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});
        stamp->setScale(5);
        stamp->setPosition(p.x + 30 * FitX(), p.y - 100 * FitY());
        _lineCanvas->drawNode(stamp);
        _lineCanvas->end();
    }
    // The index can't fall below 0: moveRoller only passes a j greater than _lastLinePoint, which
    // starts at 0.
    Sprite* dot = _lineDots[static_cast<size_t>(j - 1)];
    if (dot->getTag() != kDotCounted) {
        ++_dotsCounted;
        dot->setPosition(-500, -400);
        dot->setTag(kDotCounted);
    }
}

void Road_viwe::finishLine() {
    _lineDone = true;
    // Sinks the canvas below the street. The stroke can finish before every point is rubbed, and
    // remains of the worn line would otherwise still show.
    if (_lineCanvas) reorderChild(_lineCanvas, -1);
    for (Sprite* line : {_oldLine, _newLine}) {
        Pictures::swap(line, "newLine.png");
        line->setVisible(true);
        reorderChild(line, 2);
    }
    // Clearing _roadTool below means releaseRoller won't run for this touch, so the looping paint
    // sound has to be stopped here.
    AudioEngine::getInstance()->stopAllEffects();
    unschedule("CheckDraw");
    _roadTool = kNoTool;
    StepBurst(WindowCentre());
    reorderChild(_paintCartBack, 2);
    reorderChild(_paintRoller, 2);
    reorderChild(_paintCartFront, 3);
    for (Sprite* s : {_paintCartBack, _paintRoller, _paintCartFront})
        s->runAction(MoveTo::create(2, Vec2(1700, s->getPositionY())));
    // The cart takes 2 seconds to roll off to the right, so the level ends half a second after it
    // has gone. Both patches are rewarded by then, and CheckDraw goes straight to LevelFinish.
    scheduleOnce([this](float) { CheckDraw(); }, 2.5f, "CheckDraw");
}

// --- releases ------------------------------------------------------------------

void Road_viwe::releaseTool() {
    _swarmMarker.hide();
    _hintHand.cancel();
    _heapMarker.hide();
    _tray.release();
    if (_heldWaste != 0) {
        Sprite* piece = waste(_heldWaste);
        const Size win = Director::getInstance()->getWinSize();
        // A piece let go below y 100 returns to its first spot: at y 80 it goes back, at y 300
        // inside the window it stays where it fell and can be swept from there.
        if (piece->getPositionY() < 100) {
            log("Set Post");
            piece->setPosition(_wasteSpots[_heldWaste]);
        } else if (!Rect(0, 0, win.width, win.height).containsPoint(piece->getPosition())) {
            // A piece let go where the broom had pushed it out of the window
            // could never be swept again: it goes back to where it lay.
            piece->setPosition(_wasteSpots[_heldWaste]);
        }
    }
    _heldWaste = 0;
    _roadTool = kNoTool;
}

// Reached only when the heap missed the bin, since moveHeap clears _roadTool on a hit. The pieces
// go back to the heap's place and the hint plays again.
void Road_viwe::releaseHeap() {
    _roadTool = kNoTool;
    for (int n = 1; n <= kWasteCount; ++n) waste(n)->setPosition(_heapMarker.sprite()->getPosition());
    _binMarker.hide();
    SetHand();
}

void Road_viwe::releaseRoller() {
    // Before the stroke has begun the roller goes home to the cart. After that it stays at the
    // last painted point, and _roadCounter and _lastLinePoint keep the progress.
    if (_roadCounter == 0) {
        reorderChild(_paintRoller, 20);
        _paintRoller->setPosition(DesignPos(kRollerHome));
        _roadTool = kNoTool;
        _hintHand.cancel();
    }
    pulseRoller();
    // Cleared together with the sound, so that the next painting move starts the loop again.
    _paintLoopOn = false;
    AudioEngine::getInstance()->stopAllEffects();
}

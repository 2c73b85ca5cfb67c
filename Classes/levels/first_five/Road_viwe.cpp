#include "levels/first_five/Road_viwe.h"

#include <algorithm>
#include <cmath>

#include "CCSoundAction.h"
#include "Fit.h"
#include "levels/first_five/ScalePulse.h"
#include "levels/first_five/ThumbPulse.h"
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

// A piece on the heap; the bin marker's tag once the heap is in the bin, and
// a pothole's patch from its pour until CheckDraw rewards it.
constexpr int kOnHeap = 2;
constexpr int kInBin = 5;
constexpr int kFreshTar = 5;
constexpr int kRewarded = 1;
// The fresh line's tag once the street has been copied onto the canvas, and
// a line dot's once counted.
constexpr int kSnapshotTaken = 2;
constexpr int kDotCounted = 1;

const Vec2 kBroomTip{-140, -240};
const Vec2 kSprayHeld{0, 75};
const Vec2 kSprayTip{-30, 150};
const Vec2 kRollerTip{0, -30};
const Vec2 kRollerHome{381.65f, 381.41f};
constexpr float kLineReach = 51;  // the scan's first "best", in points
constexpr int kDotsForLine = 48;

constexpr float kWasteSpots[Road_viwe::kWasteCount][2] = {
    {593.87f, 389.43f}, {639.27f, 207.69f}, {806.59f, 399.4f},  {59.18f, 448.28f},  {279.35f, 425.83f},
    {777.08f, 133.35f}, {322.8f, 137.81f},  {487.03f, 170.8f},  {836.09f, 220.74f}, {200.55f, 239.71f},
    {187.1f, 141.38f},  {690.18f, 376.46f}, {598.9f, 125.89f},  {505.51f, 393.89f}, {310.31f, 286.56f},
    {459.15f, 322.55f}, {443.1f, 246.68f},  {447.64f, 478.28f}, {490.92f, 523.67f}, {308.85f, 478.28f}};

void playEffect(const char* file) { AudioEngine::getInstance()->playEffect(file, false, 1, 0, 1); }

float twoDecimals(float v) { return std::round(v * 100) / 100; }

Sprite* addSprite(Node* parent, const char* picture, Vec2 at, int z) {
    Sprite* s = Sprite::create(picture);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

Sprite* addFitted(Node* parent, const char* picture, Vec2 at, int z) {
    Sprite* s = addSprite(parent, picture, at, z);
    FitScale(s);
    return s;
}

Vec2 centreOfWindow() {
    const Size win = Director::getInstance()->getWinSize();
    return {win.width / 2, win.height / 2};
}

FiniteTimeAction* hop(Vec2 to) {
    return Spawn::create(JumpBy::create(2, Vec2{}, 10, 1), MoveTo::create(2, to));
}
}  // namespace

Scene* Road_viwe::createScene() { return LevelScene::createSceneOf<Road_viwe>(); }

Road_viwe::Road_viwe() : LevelScene(Frame{.voiceSet = 1, .mapLevel = 1, .writesFlag = false}) {}

void Road_viwe::BuildLevel() {
    buildStreet();
    buildInsects();
    buildTools();
    buildIntro();
}

void Road_viwe::buildStreet() {
    const Size win = Director::getInstance()->getWinSize();
    roadBackground = addFitted(this, "Road_clinigBG.png", centreOfWindow(), 0);
    oldLine = addSprite(this, "oldLine.png", {655.27f, 315.11f}, 0);
    newLine = addSprite(this, "newLine.png", {655.27f, 315.11f}, 0);
    newLine->setVisible(false);
    // Holds a copy of the street with the worn line over the fresh one; the
    // roller rubs holes into it.
    lineCanvas = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (lineCanvas) {
        lineCanvas->setPosition(centreOfWindow());
        addChild(lineCanvas, 0);
    } else {
        logWarning("Road_viwe: no line canvas; the line shows fresh once it is painted");
    }

    rightPothole = addSprite(this, "Roadclinig_Potholes1.png", DesignPos(814.04f, 323.04f), 0);
    rightFill = addSprite(this, "Roadclinig_fil.png", DesignPos(803.99f, 321.5f), 0);
    rightFill->setScale(0);
    rightPatch = addSprite(this, "Roadclinig_coal2.png", DesignPos(803.99f, 321.5f), 0);
    rightPatch->setScale(0);
    leftPothole = addFitted(this, "Roadclinig_Potholes.png", DesignPos(384.24f, 408.89f), 0);
    leftWater = addFitted(this, "Roadclinig_water.png", DesignPos(384.73f, 410.35f), 0);
}

void Road_viwe::buildInsects() {
    const float fx = FitX(), fy = FitY();
    insectSwarm3 = addFitted(this, "Roadclinig_Lice_3.png", DesignPos(410.67f, 406.86f), 0);
    insectSwarm1 = addFitted(this, "Roadclinig_Lice_1.png", DesignPos(371.27f, 399.89f), 0);
    insectSwarm2 = addFitted(this, "Roadclinig_Lice_2.png", DesignPos(340, 390), 0);

    insectSwarm3->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.2f, -40), MoveTo::create(3, DesignPos(330, 406.86f)),
                         RotateTo::create(0.2f, 5), MoveTo::create(3, DesignPos(420.67f, 406.86f)))));
    insectSwarm3->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(0.2f, fx, 0.9f * fy), ScaleTo::create(0.2f, 0.9f * fx, fy), ScaleTo::create(0.1f, fx, fy))));

    insectSwarm1->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.5f), hop(DesignPos(340, 390)), hop(DesignPos(410.67f, 406.86f)),
        hop(DesignPos(371.27f, 399.89f)), hop(DesignPos(320, 420)), DelayTime::create(0.5f))));
    insectSwarm1->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.2f, 0.8f * fx, fy), ScaleTo::create(0.2f, fx, 0.9f * fy),
                         ScaleTo::create(0.2f, 1.1f * fx, fy), ScaleTo::create(0.1f, fx, fy))));

    insectSwarm2->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(0.2f, -40), MoveTo::create(5, DesignPos(420, 416.86f)),
                         RotateTo::create(0.2f, 5), MoveTo::create(5, DesignPos(340, 390)), DelayTime::create(0.5f))));
    insectSwarm2->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 0.8f * fx, 0.9f * fy),
                                                                   ScaleTo::create(0.2f, fx, 1.1f * fy),
                                                                   ScaleTo::create(0.1f, fx, fy))));

    leftFill = addSprite(this, "Roadclinig_Fill.png", DesignPos(384.73f, 410.35f), 0);
    leftFill->setScale(0);
    leftPatch = addSprite(this, "Roadclinig_coal2.png", DesignPos(384.73f, 410.35f), 0);
    leftPatch->setScale(0);
}

void Road_viwe::buildTools() {
    binBack = addFitted(this, "Roadclinig_dusbinBack.png", DesignPos(154.51f, 508.68f), 0);
    // Over the litter that lands between the two halves.
    binFront = addFitted(this, "Roadclinig_dustbinFront.png", DesignPos(154.51f, 508.68f), 2);
    Sprite* car = addSprite(this, "Roadclinig_Car.png", DesignPos(701.2f, 541.18f), 2);
    car->setScale(FitMean());
    roadProbe.build(this, DesignPos(701.2f, 541.18f), {.picture = "Brush_1.png", .z = -1, .hidden = false,
                                                       .scale = FitMean()});
    heapMarker.build(this, kMarkerZ, DesignPos(222.44f, 345.01f), kMarkerTurn);
    binMarker.build(this, 3, DesignPos(154.51f, 540), kMarkerTurn);

    for (int n = 1; n <= kWasteCount; ++n) {
        const size_t i = static_cast<size_t>(n);
        wasteSpots[i] = DesignPos(kWasteSpots[n - 1][0], kWasteSpots[n - 1][1]);
        const std::string picture = "Roadclinig_Waste" + std::to_string(n) + ".png";
        roadWastes[i] = addSprite(this, picture.c_str(), wasteSpots[i], kWasteZ);
        roadWastes[i]->setScale(FitMean());
        roadHintOrder[i - 1] = n;
    }

    Sprite* panel = addFitted(this, "classroom_sidePanel.png", DesignPos(970.82f, 398.92f), 0);
    struct ToolLook {
        const char* thumb;
        Vec2 thumbAt;
        const char* tool;
        Vec2 toolAt;
    };
    const ToolLook looks[] = {
        {"Roadclinig_Broom_Thumb.png", {984.28f, 575.07f}, "Roadclinig_Broom-Use.png", {984.28f, 575.07f}},
        {"Roadclinig_Spray_Thumb.png", {983.31f, 467.74f}, "Roadclinig_spary1.png", {983.31f, 467.74f}},
        {"Roadclinig_Siol_Thumb.png", {980, 373.89f}, "Roadclinig_Siol_Thumb.png", {976.82f, 393.89f}},
        {"Roadclinig_CoalTar_Thumb.png", {974.23f, 302.04f}, "Roadclinig_Coal_Tar.png", {974.23f, 302.04f}},
        {"Roadclinig_Paint_thumb.png", {976.33f, 206.71f}, "Roadclinig_Paint_Back.png", {976.33f, 206.71f}},
    };
    std::vector<ToolThumb> tools;
    for (const ToolLook& look : looks) {
        Sprite* thumb = addFitted(this, look.thumb, DesignPos(look.thumbAt.x, look.thumbAt.y), 0);
        Sprite* tool = addSprite(this, look.tool, DesignPos(look.toolAt.x, look.toolAt.y), kToolZ);
        tools.push_back({thumb, tool, thumb->getPosition()});
    }
    tools[0].tool->setAnchorPoint({0.7f, 0.7f});
    ToolTray::Values trayValues;
    trayValues.pulseRest = ThumbPulse::uniformRest();
    trayValues.pick = ToolTray::PickRule::AboveWaiting;
    trayValues.workingScale = {FitMean(), FitMean()};
    trayValues.returnSeconds = 0.2f;
    trayValues.armDelay = 0.2f;
    trayValues.armFade = 0;
    tray.build(panel, tools, trayValues);

    sprayMist = Sprite::create("Roadclinig_spray.png");
    sprayMist->setPosition(-4.01f, 152.81f);
    sprayMist->setVisible(false);
    tray.tool(kSpray).tool->addChild(sprayMist, -1);

    tarStream = addSprite(this, "Roadclinig_coal1.png", DesignPos(403.21f, 525.7f), 30);
    tarStream->setAnchorPoint({1, 1});
    tarStream->setScale(0);
    swarmMarker.build(this, kMarkerZ, DesignPos(377.27f, 403.86f), kMarkerTurn);
    potholeMarker.build(this, 50, leftFill->getPosition(), kMarkerTurn);
    hintHand.build(this, kHandZ, roadWastes[17]->getPosition() + Vec2(30 * FitX(), -30 * FitY()), 20);

    paintCartBack = addFitted(this, "Roadclinig_Paint_Back.png", DesignPos(400.13f, 249.19f), 20);
    paintRoller = addFitted(this, "Roadclinig_Brush.png", DesignPos(kRollerHome.x, kRollerHome.y), 20);
    paintRoller->setAnchorPoint({0.3f, 0.8f});
    paintCartFront = addFitted(this, "Roadclinig_PaintFront.png", DesignPos(400.13f, 249.19f), 25);
    for (Sprite* s : {paintCartBack, paintRoller, paintCartFront}) s->setVisible(false);

    const Vec2 lineStart{731.2f, 150.35f}, lineEnd{517.95f, 643.49f};
    for (int i = 0; i < kLinePointCount; ++i) {
        const float f = static_cast<float>(i) / (kLinePointCount - 1);
        const Vec2 p = lineStart + (lineEnd - lineStart) * f;
        linePoints.push_back(DesignPos(twoDecimals(p.x), twoDecimals(p.y)));
        Sprite* dot = addSprite(this, "Brush_1.png", linePoints.back(), -1);
        dot->setScale(FitMean());
        lineDots.push_back(dot);
    }

    // A piece lands on the heap and stays there, as it is.
    BinDrop::Values onHeap;
    onHeap.bounce = false;
    onHeap.landing = heapMarker.sprite()->getPosition();
    onHeap.jumpHeight = 40;
    onHeap.shrinkWithJump = true;
    onHeap.endScale = std::nullopt;
    onHeap.hideAfter = false;
    onHeap.tag = kOnHeap;
    onHeap.total = kWasteCount;
    heapDrop.build(onHeap, &heapMarker);

    // The whole heap goes into the bin at once and stays in sight there.
    BinDrop::Values inBin;
    inBin.bins = {binBack, binFront};
    inBin.landing = binBack->getPosition() + Vec2(0, 20);
    inBin.jumpHeight = 30;
    inBin.shrinkWithJump = true;
    inBin.endScale = 0.8f * FitMean();
    inBin.hideAfter = false;
    inBin.itemZ = 1;
    inBin.tag = std::nullopt;
    binDrop.build(inBin, &binMarker);
}

void Road_viwe::buildIntro() {
    FactIntro::Values v;
    v.facts = {
        {"Road clean-up  everyone's responsibility.", 25, {30, 20}, 0.5f, 2.9f},
        {"Every weekend residents opportunity to beautify area.Removes dirt and debris from City streets or road",
         25, {30, 20}, 3.8f, 5},
        {"To provide a healthy, safe, and attractive environment for residents and visitors.", 25, {30, 20}, 9.2f, 5},
    };
    v.endDelay = 0.2f;
    v.fittedSkipBounce = false;
    v.skipExitX = 1500;
    AddFactIntro(v);
}

void Road_viwe::AfterIntro() {
    tray.arm(kBroom, 1.1f, 0, true);
    VoiceLine(tray.tool(kBroom).thumb, 1.1f, 1, 2.48f);
    setTouchOn();
}

void Road_viwe::armThumb(int n, float delay) { tray.arm(n, delay, 0); }

void Road_viwe::pulseRoller() {
    paintRoller->runAction(ScalePulse::create({1.2f * FitMean(), 1.2f * FitMean()}, {FitMean(), FitMean()}));
}

// --- hints -------------------------------------------------------------------

void Road_viwe::SetHand() {
    const Vec2 heap = heapMarker.sprite()->getPosition();
    switch (roadHandMode) {
        case kSweepHint: {
            for (int done = 0; done < static_cast<int>(Random::below(3)); ++done)
                std::shuffle(roadHintOrder.begin(), roadHintOrder.end() - 1, RandomBits{});
            const auto next = std::find_if(roadHintOrder.begin(), roadHintOrder.end(),
                                           [this](int n) { return waste(n)->getTag() != kOnHeap; });
            // Nothing left to sweep: a hint would point at a piece already on
            // the heap, or at none at all.
            if (next == roadHintOrder.end()) {
                hintHand.cancel();
                return;
            }
            roadHintWaste = *next;
            const Vec2 piece = waste(roadHintWaste)->getPosition();
            const float d = heap.distance(piece);
            const float t = d * kHintSecondsPerPoint;
            log("%d Distance %f  Speed %f", roadHintWaste, d, t);
            hintHand.path({.from = piece - Vec2(0, 30),
                           .to = heap,
                           .seconds = t,
                           .turnFrom = 0,
                           .turnTo = roadHintWaste == 4 ? 20.0f : -30.0f,
                           .turnShowsAndHides = false});
            break;
        }
        case kHeapHint: {
            const Vec2 from = heap - Vec2(30, 0);
            const Vec2 to = binBack->getPosition() + Vec2(0, 20);
            hand()->setRotation(90);
            hintHand.path({.from = from,
                           .to = to,
                           .seconds = HandPath::secondsFor(from, to, kHintSecondsPerPoint),
                           .turnFrom = 90,
                           .turnTo = 0,
                           .turnShowsAndHides = false});
            break;
        }
        case kLineHint:
            hand()->setRotation(180);
            hintHand.path({.from = linePoints.front(), .to = linePoints.back(), .seconds = 2, .turns = false});
            break;
        default:
            break;
    }
}

void Road_viwe::CheckDraw() {
    for (Sprite* patch : {leftPatch, rightPatch}) {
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
    pickThumb();
    touchRoller();
    takeHeap();
}

void Road_viwe::TouchMoved(Touch*) {
    switch (roadTool) {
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
    switch (roadTool) {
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
    const int n = tray.pick(touchPoint());
    if (n == 0) return;
    roadTool = n;
    tray.hold(touchPoint());
    Sprite* thumb = tray.tool(n).thumb;
    switch (n) {
        case kBroom:
            heapMarker.show();
            SetHand();
            break;
        case kSpray:
            swarmMarker.show();
            break;
        case kSoil:
            potholeMarker.show();
            // Stays in view, greyed, while a load is carried.
            thumb->setOpacity(ToolTray::kWaiting);
            thumb->setScale(FitMean());
            break;
        case kTar:
            potholeMarker.show();
            break;
        case kPaint:
            // The cart comes out instead; the thumb is spent.
            thumb->setOpacity(ToolTray::kWaiting);
            thumb->setScale(FitMean());
            roadTool = kNoTool;
            tray.forget();
            tray.tool(n).tool->setScale(0);
            for (Sprite* s : {paintRoller, paintCartBack, paintCartFront}) s->setVisible(true);
            pulseRoller();
            break;
        default:
            break;
    }
}

void Road_viwe::touchRoller() {
    // Once the line is painted the roller leaves with the cart: touching it
    // must not start a second stroke, stop the fanfare or end the level again.
    if (lineDone || !paintRoller->isVisible() || !paintRoller->getBoundingBox().containsPoint(touchPoint())) return;
    playEffect("tap.mp3");
    if (roadCounter == 0) {
        roadHandMode = kLineHint;
        SetHand();
        potholeMarker.moveTo(linePoints.front());
    }
    if (newLine->getTag() != kSnapshotTaken) {
        newLine->setTag(kSnapshotTaken);
        if (lineCanvas && lineCanvas->begin()) {
            lineCanvas->drawNode(roadBackground);
            lineCanvas->drawNode(oldLine);
            lineCanvas->end();
        }
        newLine->setVisible(true);
        oldLine->setVisible(false);
        reorderChild(paintRoller, 25);
        paintRoller->stopAllActions();
        paintRoller->setScale(1);
    }
    roadTool = kRoller;
}

void Road_viwe::takeHeap() {
    if (roadHandMode != kHeapHint || binMarker.sprite()->getTag() == kInBin) return;
    if (!waste(19)->getBoundingBox().containsPoint(touchPoint())) return;
    playEffect("tap.mp3");
    hintHand.cancel();
    heapMarker.hide();
    binMarker.show();
    roadTool = kHeap;
}

// --- sweeping ------------------------------------------------------------------

void Road_viwe::moveBroom() {
    tray.hold(touchPoint());
    roadProbe.follow(touchPoint(), kBroomTip);
    if (heldWaste == 0) {
        for (int n = 1; n <= kWasteCount; ++n) {
            if (waste(n)->getTag() == kOnHeap || !roadProbe.meets(waste(n))) continue;
            hintHand.cancel();
            heldWaste = n;
            playEffect("tap.mp3");
            break;
        }
    }
    if (heldWaste != 0) {
        Sprite* piece = waste(heldWaste);
        piece->setPosition(touchPoint() + kBroomTip);
        if (heapMarker.reachedBy(roadProbe.box())) {
            tray.tool(kBroom).tool->stopAllActions();
            heapDrop.drop(piece);
            ++roadCounter;
            heldWaste = 0;
        }
    }
    log("Counter %d", roadCounter);
    if (roadCounter == kWasteCount) endSweep();
}

void Road_viwe::endSweep() {
    roadHandMode = kHeapHint;
    roadCounter = 35;
    tray.tool(kBroom).thumb->stopAllActions();
    // The spray waits for the heap to go into the bin.
    tray.finish(0.2f, 0.2f, false);
    heapMarker.hide();
    StepBurst(heapMarker.sprite());
    roadTool = kNoTool;
    for (int n = 1; n <= kWasteCount; ++n) waste(n)->setPosition(heapMarker.sprite()->getPosition());
    SetHand();
}

void Road_viwe::moveHeap() {
    roadProbe.follow(touchPoint());
    for (int n = 1; n <= kWasteCount; ++n) waste(n)->setPosition(touchPoint());
    if (binMarker.sprite()->getTag() == kInBin || !binMarker.meets(roadProbe.box())) return;

    binMarker.sprite()->setTag(kInBin);
    roadTool = kNoTool;
    binDrop.drop(std::vector<Sprite*>(roadWastes.begin() + 1, roadWastes.end()));
    StepBurst(binBack->getPosition() + Vec2(0, 20));
    roadCounter = 0;
    armThumb(kSpray, 0.2f);
    VoiceLine(tray.tool(kSpray).thumb, 1.1f, 2, 2.7f);
}

// --- spraying ------------------------------------------------------------------

void Road_viwe::moveSpray() {
    tray.hold(touchPoint(), kSprayHeld);
    roadProbe.follow(touchPoint(), kSprayTip);
    Sprite* spray = tray.tool(kSpray).tool;
    const struct {
        Sprite* swarm;
        uint8_t step;
    } swarms[] = {{insectSwarm3, 50}, {insectSwarm2, 20}, {insectSwarm1, 20}};
    for (const auto& s : swarms) {
        if (!roadProbe.meets(s.swarm) || s.swarm->getOpacity() < 51 || spray->getNumberOfRunningActions() > 0)
            continue;
        swarmMarker.hide();
        const uint8_t left = static_cast<uint8_t>(s.swarm->getOpacity() - s.step);
        s.swarm->setOpacity(left);
        playEffect("sc3_spray1.mp3");
        spray->runAction(Sequence::create(
            Animate::create(Animation::createWithFiles({"Roadclinig_spary2.png", "Roadclinig_spary1.png"}, 0.2f)),
            DelayTime::create(0.1f)));
        sprayMist->runAction(Sequence::create(Show::create(), DelayTime::create(0.2f), Hide::create()));
        if (left <= 99) {
            ++roadCounter;
            s.swarm->setOpacity(0);
        }
        break;
    }
    if (roadCounter != 3) return;

    StepBurst(swarmMarker.sprite());
    swarmMarker.hide();
    roadCounter = 0;
    tray.finish(0.2f);  // greys the spray and arms the soil
    VoiceLine(tray.tool(kSoil).thumb, 0.2f, 3, 1.6f);
    roadTool = kNoTool;
}

// --- filling -------------------------------------------------------------------

void Road_viwe::moveSoil() {
    tray.hold(touchPoint());
    roadProbe.follow(touchPoint());
    const Node* target = nullptr;
    if (roadCounter >= 0 && roadCounter <= 2)
        target = leftWater;
    else if (roadCounter >= 3 && roadCounter <= 5)
        target = potholeMarker.sprite();
    if (target && roadProbe.meets(target)) landSoil(roadCounter <= 2 ? leftFill : rightFill);
}

void Road_viwe::landSoil(Sprite* fill) {
    playEffect("putdust.mp3");
    potholeMarker.hide();
    roadTool = kNoTool;
    // The soil heaps up a third at a time, a plain scale.
    fill->runAction(ScaleTo::create(0.2f, fill->getScaleX() + 0.33f));
    Sprite* load = tray.tool(kSoil).tool;
    tray.forget();
    load->setPosition(fill->getPosition());
    load->runAction(ScaleTo::create(0.2f, 0));
    armThumb(kSoil, 0.2f);
    ++roadCounter;

    if (roadCounter == 3) {
        StepBurst(leftFill);
        potholeMarker.moveTo(rightFill->getPosition());
    } else if (roadCounter == 6) {
        potholeMarker.moveTo(leftPothole->getPosition());
        Sprite* soilThumb = tray.tool(kSoil).thumb;
        soilThumb->stopAllActions();
        soilThumb->setScale(FitMean());
        soilThumb->setOpacity(ToolTray::kWaiting);
        StepBurst(rightFill);
        armThumb(kTar, 0);
        VoiceLine(tray.tool(kTar).thumb, 0.01f, 4, 1.78f);
        roadCounter = 0;
    }
}

void Road_viwe::moveTar() {
    tray.hold(touchPoint());
    roadProbe.follow(touchPoint());
    if (!potholeMarker.meets(roadProbe.box())) return;
    if (roadCounter == 0) {
        pour(leftPatch, {473.58f, 559.58f}, DesignPos(403.21f, 525.7f), false, {leftPothole, leftWater, leftFill});
        potholeMarker.moveTo(rightFill->getPosition());
        armThumb(kTar, 2.5f);
        roadCounter = 1;
    } else if (roadCounter == 1) {
        pour(rightPatch, {911.32f, 469.77f}, DesignPos(839.98f, 438.8f), true, {rightPothole, rightFill});
        potholeMarker.moveTo(linePoints.front());
        tray.tool(kTar).thumb->runAction(
            Sequence::create(DelayTime::create(2.5f), FadeTo::create(0, ToolTray::kWaiting), ScaleTo::create(0, FitMean())));
        armThumb(kPaint, 2.5f);
        VoiceLine(tray.tool(kPaint).thumb, 2.6f, 5, 2.1f);
        roadCounter = 0;
    }
}

void Road_viwe::pour(Sprite* patch, Vec2 canSpot, Vec2 streamSpot, bool streamShows, const std::vector<Sprite*>& hole) {
    playEffect("putdust.mp3");
    patch->setTag(kFreshTar);
    roadTool = kNoTool;
    potholeMarker.hide();
    const ToolThumb& tar = tray.tool(kTar);
    tray.forget();

    tar.tool->runAction(Sequence::create(MoveTo::create(0.1f, canSpot), RotateTo::create(0.2f, -70),
                                         DelayTime::create(2), RotateTo::create(0.1f, 0),
                                         CallFunc::create(this, &Road_viwe::CheckDraw),
                                         MoveTo::create(0.1f, tar.home), ScaleTo::create(0, 0)));

    tarStream->runAction(Sequence::create(DelayTime::create(0.3f), CCSoundAction::create("add_water.mp3", 1)));
    std::vector<FiniteTimeAction*> stream{MoveTo::create(0, streamSpot)};
    if (streamShows) stream.push_back(Show::create());
    stream.insert(stream.end(), {DelayTime::create(0.3f), ScaleTo::create(0.2f, FitX(), FitY()),
                                 DelayTime::create(1.8f), Hide::create(), ScaleTo::create(0, 0)});
    tarStream->runAction(Sequence::create(stream));

    patch->runAction(Sequence::create(DelayTime::create(0.6f), ScaleTo::create(0.2f, FitX(), FitY()),
                                      DelayTime::create(0.2f), FadeTo::create(1, 0)));
    for (Sprite* s : hole) s->runAction(Sequence::create(DelayTime::create(1), FadeTo::create(1, 1), Hide::create()));
}

// --- painting ------------------------------------------------------------------

void Road_viwe::moveRoller() {
    if (roadCounter == 0) {
        roadProbe.follow(touchPoint(), kRollerTip);
        paintRoller->setPosition(touchPoint());
        if (!potholeMarker.meets(roadProbe.box())) return;
        hintHand.cancel();
        roadProbe.sprite()->setScale(5.5f * FitMean());
        roadProbe.sprite()->setPosition(linePoints.front() + Vec2(30, -100));
        // From now on the roller keeps to the line, point by point.
        paintRoller->setPosition(linePoints.front());
        lastLinePoint = 0;
        roadCounter = 1;
        return;
    }
    if (roadCounter != 1) return;

    if (!paintLoopOn) {
        paintLoopOn = true;
        AudioEngine::getInstance()->playEffect("effect_piece_flip.mp3", true, 1, 0, 1);
    }
    float best = kLineReach;
    for (int j = 0; j < kLinePointCount; ++j) {
        const float d = touchPoint().distance(linePoint(j));
        if (d >= best) continue;
        if (j > lastLinePoint) paintTo(j);
        if (dotsCounted >= kDotsForLine || paintRoller->getPosition().distance(linePoints.back()) < 2) {
            finishLine();
            return;
        }
        best = d;
    }
}

void Road_viwe::paintTo(int j) {
    lastLinePoint = j;
    const Vec2 p = linePoint(j);
    paintRoller->setPosition(p);
    if (lineCanvas && lineCanvas->begin()) {
        // Where the stamp is opaque the canvas turns clear and the fresh line
        // beneath shows; the stamp leaves no colour of its own.
        Sprite* stamp = Sprite::create("Brush_1.png");
        stamp->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});
        stamp->setScale(5);
        stamp->setPosition(p.x + 30 * FitX(), p.y - 100 * FitY());
        lineCanvas->drawNode(stamp);
        lineCanvas->end();
    }
    Sprite* dot = lineDots[static_cast<size_t>(j - 1)];
    if (dot->getTag() != kDotCounted) {
        ++dotsCounted;
        dot->setPosition(-500, -400);
        dot->setTag(kDotCounted);
    }
}

void Road_viwe::finishLine() {
    lineDone = true;
    if (lineCanvas) reorderChild(lineCanvas, -1);
    for (Sprite* line : {oldLine, newLine}) {
        line->setTexture("newLine.png");
        line->setVisible(true);
        reorderChild(line, 2);
    }
    AudioEngine::getInstance()->stopAllEffects();
    unschedule("CheckDraw");
    roadTool = kNoTool;
    StepBurst(centreOfWindow());
    reorderChild(paintCartBack, 2);
    reorderChild(paintRoller, 2);
    reorderChild(paintCartFront, 3);
    for (Sprite* s : {paintCartBack, paintRoller, paintCartFront})
        s->runAction(MoveTo::create(2, Vec2(1700, s->getPositionY())));
    scheduleOnce([this](float) { CheckDraw(); }, 2.5f, "CheckDraw");
}

// --- releases ------------------------------------------------------------------

void Road_viwe::releaseTool() {
    swarmMarker.hide();
    hintHand.cancel();
    heapMarker.hide();
    tray.release();
    if (heldWaste != 0 && waste(heldWaste)->getPositionY() < 100) {
        log("Set Post");
        waste(heldWaste)->setPosition(wasteSpots[static_cast<size_t>(heldWaste)]);
    }
    heldWaste = 0;
    roadTool = kNoTool;
}

void Road_viwe::releaseHeap() {
    roadTool = kNoTool;
    for (int n = 1; n <= kWasteCount; ++n) waste(n)->setPosition(heapMarker.sprite()->getPosition());
    binMarker.hide();
    SetHand();
}

void Road_viwe::releaseRoller() {
    if (roadCounter == 0) {
        reorderChild(paintRoller, 20);
        paintRoller->setPosition(DesignPos(kRollerHome.x, kRollerHome.y));
        roadTool = kNoTool;
        hintHand.cancel();
    }
    pulseRoller();
    paintLoopOn = false;
    AudioEngine::getInstance()->stopAllEffects();
}

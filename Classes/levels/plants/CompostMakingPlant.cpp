/*
 * Plays a fixed chain of chores with one counter, _step, that says which chore is awaited. A touch
 * starts a chore's animation, and the end or a timed point of that animation calls ToolComplet,
 * which moves _step on and prepares the next chore. Tray tools are armed there directly, while the
 * tap targets on the machine wait for Sethand, which shows the hand and arms their opacity mark.
 * The mud and the waste fall through the same code and share _pieceZIndex, so one fall has to
 * finish before the other begins. The three buckets share one ring position, set when the key goes
 * in.
 */
#include "Classes/levels/plants/CompostMakingPlant.h"

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ThumbPulse.h"
#include "Classes/levels/plants/CompostMakingPlant2.h"
#include "Classes/mHelper.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Falling pieces start above the machine's front (3) and above a pouring bucket (5), so they are
// seen leaving the bucket. They drop behind the front once lowerNext gives them kInsideZ.
constexpr int kToolZ = 5;
constexpr int kHeldZ = 50;
constexpr int kFallingZ = 6;
// Between the machine's back (0) and its front (3): the piece drops inside.
constexpr int kInsideZ = 1;
// This z counts among the bucket's own children: the contents sit at 0, so they show between the
// bucket's back and its front. kPouringZ below it is in the scene's space.
constexpr int kBucketFrontZ = 3;
constexpr int kPouringZ = 5;

// The two points are in different units. buildTray passes thumb through DesignPos, while pour
// hands pourAt to MoveTo as it stands, so a new row must keep to the same units.
struct ToolRow {
    const char* picture;  // the tool under the finger
    Vec2 thumb;           // design
    Vec2 pourAt;          // raw; none for the key
};

// By tool number; row 0 is unused.
const ToolRow kTools[] = {
    {},
    {"organic_Use_key1.png", {980, 565.07f}, {}},
    {"organic_Bucket_Back.png", {980, 437.74f}, {140, 620}},
    {"organic_Bucket_Back.png", {980, 343.89f}, {140, 665}},
    {"organic_Bucket_Back.png", {980, 250.04f}, {140, 620}},
};

// Where the waste sits inside the waste bucket, by piece number (bucket space, design).
const Vec2 kBucketWaste[CompostMakingPlant::kPieces + 1] = {
    {},
    {105.42f, 137.95f},
    {80.45f, 137.95f},
    {54.51f, 142.41f},
    {120.98f, 164.86f},
    {72.02f, 148.41f},
    {126.98f, 143.46f},
    {83.04f, 144.43f},
    {76.56f, 137.46f},
    {121.47f, 140.95f},
    {42.51f, 153.92f},
};

// Points marked raw are used as they are; the others go through DesignPos where they are used.
// Mixing the two would misplace a burst or the ring in windows of another size.
const Vec2 kMachineAt{400.13f, 285.1f};
const Vec2 kPiecesStart{245.95f, 575.07f};
const Vec2 kPiecesEnd{482.49f, 382.95f};
const Vec2 kKeyInLock{303.83f, 488.73f};
const Vec2 kKeyholeRing{310, 485};
const Vec2 kFillingRing{140, 585.61f};       // raw
const Vec2 kPouredBurst{356.68f, 517.67f};   // raw
const Vec2 kMachineBurst{430.61f, 479.74f};  // raw
const Vec2 kSideDoorBurst{618.36f, 393.4f};

Vec2 fittedScale() { return {FitX(), FitY()}; }

// One beat of the mixer's shake; its scales are absolute, so the machine
// ends it at (1, 1) whatever the window.
FiniteTimeAction* shake() {
    // A beat lasts 0.3 s, so 12 beats last 3.6 s, the length runMachine gives the mixer sound.
    // Change one and the other has to follow.
    return Repeat::create(
        Sequence::create(ScaleTo::create(0.1f, 1, 0.99f), ScaleTo::create(0.1f, 0.99f, 1), ScaleTo::create(0.1f, 1, 1)),
        12);
}

}  // namespace

Scene* CompostMakingPlant::createScene() { return LevelScene::createSceneOf<CompostMakingPlant>(); }

CompostMakingPlant::CompostMakingPlant() : LevelScene({.voiceSet = 6, .mapLevel = 6, .writesFlag = false}) {}

// The tray must be built before the bucket contents, which are hung on the tray's tool sprites.
void CompostMakingPlant::BuildLevel() {
    buildScenery();
    buildMachine();
    buildTray();
    buildBucketContents();

    // The key is matched to the ring by this probe instead of by its own box. At z -1 it lies
    // below the background, which is at 0.
    _probe.build(this, DesignPos(701.2f, 541.18f),
                 {.picture = "Brush_1.png", .z = -1, .hidden = false, .scale = FitMean()});
    _marker.build(this, 3, DesignPos(kKeyholeRing), 3);
    _marker.sprite()->setScale(FitMean());
    _hand.build(this, 600, DesignPos(290.37f, 436.37f));
    AddDimOverlay();
    _arrow.build(this, FactIntro::kZ);

    FactIntro::Values intro;
    intro.facts = {
        {"Collect the organic waste from sorting.", 25, {30, 20}, 0.5f, 2},
        {"Process that garbage in organic waste converter and make curing processing on it.", 25, {30, 10}, 2.9f, 9},
        {"Get the resultant product from organic waste treatment is organic fertilizer (organic khad).",
         25,
         {30, 10},
         12.3f,
         13},
    };
    AddFactIntro(intro);
}

// Lumps and waste pieces are created at scale 0, so they stay unseen at the mouth of the machine
// until fall() grows them one by one. The water stream is hidden by its visible flag instead,
// because its animation starts with Show.
void CompostMakingPlant::buildScenery() {
    Pictures::add(this, "common_bg2.png", WindowCentre(), 0);
    // The line beside the machine stands still in this scene.
    Pictures::add(this, "organic_Machin_Roller2.png", DesignPos(872.9f, 258.68f), 4);
    Pictures::add(this, "organic_Machin_Roller4.png", DesignPos(905.97f, 329.04f), 4);
    Pictures::add(this, "organic_Machin_Roller3.png", DesignPos(875.98f, 262.16f), 4);
    Pictures::add(this, "organic_Machin_Roller1.png", DesignPos(853.93f, 287.61f), 4);
    // Ten rollers 60 design units apart, with centres running from 624.84 to 1164.84.
    for (int i = 0; i < 10; ++i)
        Pictures::add(this, "sorting_Roller_part6.png", DesignPos(624.84f + 60 * static_cast<float>(i), 289.07f), 4);
    Pictures::add(this, "organic_Machin_Roller5.png", DesignPos(879.87f, 259.65f), 4);
    Pictures::add(this, "Motter_Off.png", DesignPos(865.44f, 221.71f), 4);

    for (int n = 1; n <= kPieces; ++n) {
        _mudLumps[n] = Pictures::addUnscaled(this, "organic_Mud1.png", DesignPos(kPiecesStart), kFallingZ);
        _mudLumps[n]->setScale(0);
    }
    for (int n = 1; n <= kPieces; ++n) {
        _wasteFall[n] = Pictures::addUnscaled(this, Pictures::numbered("Organic_Wast%d.png", n),
                                              DesignPos(kPiecesStart), kFallingZ);
        _wasteFall[n]->setScale(0);
    }
    _waterStream = Pictures::add(this, "organic_Water_anim1.png", DesignPos(245.3f, 579.12f), kFallingZ);
    _waterStream->setVisible(false);
}

// The machine is two sprites at the same point with the same anchor, so equal shakes keep them
// aligned, and pieces at a z between them appear to be inside. Doors, keyhole and button are
// children of a half and move with it.
void CompostMakingPlant::buildMachine() {
    _machineBack = Pictures::add(this, "organic_MachinBack.png", DesignPos(kMachineAt), 0);
    _machineBack->setAnchorPoint({0.5f, 0.3f});
    auto part = [](Node* parent, const char* picture, Vec2 at, int z) {
        return Pictures::addUnscaled(parent, picture, DesignPos(at), z);
    };
    part(_machineBack, "organic_MachinShadow1.png", {266.02f, 234.95f}, -1);
    part(_machineBack, "organic_MachinShadow2.png", {275.09f, 15.26f}, -1);

    _machineFront = Pictures::add(this, "organic_MachinBackFront.png", DesignPos(kMachineAt), 3);
    _machineFront->setAnchorPoint({0.5f, 0.3f});
    // The top door is a pair: the closed one on the front half, the open one on the back half,
    // where falling pieces pass in front of it. putKeyIn and takeKeyOut switch the visible flags
    // together so that one of the two shows.
    _topDoor = part(_machineFront, "organic_Machine_Door_toop1.png", {311.41f, 488.51f}, 0);
    _openTopDoor = part(_machineBack, "organic_Machine_Door_toop2.png", {311.41f, 488.51f}, 0);
    _openTopDoor->setVisible(false);
    _sideDoor = part(_machineFront, "organic_Machine_Door_side1.png", {519.09f, 304.82f}, 0);
    // The side door and the button start with the used mark, so tapChore refuses them until
    // Sethand arms them.
    _sideDoor->setOpacity(Opacity::kMark.used);
    _keyhole = part(_machineFront, "organic_Machine_keyHole.png", {177.17f, 335.7f}, 0);
    _button = part(_machineFront, "organic_MachinButton_off.png", {284.01f, 333.76f}, 0);
    _button->setOpacity(Opacity::kMark.used);
}

void CompostMakingPlant::buildTray() {
    Sprite* panel = Pictures::add(this, "organic_Panel.png", DesignPos(970.82f, 398.92f), kToolZ);
    std::vector<ToolThumb> tools;
    // The loop follows the Tool enum, so the order of the vector matches the tool numbers later
    // given to _tray.tool(). Both sprites are created at the origin; the thumbs get their home
    // points after the loop.
    for (int n = kKey; n <= kWasteBucket; ++n) {
        Sprite* thumb = Pictures::add(this, Pictures::numbered("organic_Tool_Thumb%d.png", n), {}, kToolZ);
        Sprite* tool = Pictures::addUnscaled(this, kTools[n].picture, {}, kToolZ);
        if (n != kKey)
            Pictures::addUnscaled(tool, "organic_Bucket_Front.png", DesignPos(90.99f, 88.01f), kBucketFrontZ);
        tools.push_back({thumb, tool, DesignPos(kTools[n].thumb)});
    }
    for (ToolThumb& t : tools) t.thumb->setPosition(t.home);
    _tray.build(panel, tools,
                {.pulseRest = ThumbPulse::fittedRest(),
                 .workingScale = fittedScale(),
                 .workingZ = kHeldZ,
                 .returnSeconds = 0.1f});
    // The key is dragged through the tray, but it is also a tap target later. Marked used here, it
    // cannot be tapped out of the lock by the same touch that dropped it in; Sethand arms it once
    // the waste is poured.
    _tray.tool(kKey).tool->setOpacity(Opacity::kMark.used);
}

// Mud and water are anchored at 0.9 of their width, so when pour scales them to 0 they shrink
// towards their right side. Waste pieces keep a centred anchor because they vanish one by one.
void CompostMakingPlant::buildBucketContents() {
    auto content = [](Sprite* bucket, const std::string& picture, Vec2 at, Vec2 anchor) {
        Sprite* s = Pictures::addUnscaled(bucket, picture, DesignPos(at), 0);
        s->setAnchorPoint(anchor);
        return s;
    };
    _mudIn = content(_tray.tool(kMudBucket).tool, "organic_Mud_in.png", {160, 150}, {0.9f, 0.5f});
    _waterIn = content(_tray.tool(kWaterBucket).tool, "organic_Bucket_water.png", {153.41f, 141.43f}, {0.9f, 0.5f});
    for (int n = 1; n <= kPieces; ++n) {
        _bucketWaste[n] = content(_tray.tool(kWasteBucket).tool, Pictures::numbered("Organic_Wast%d.png", n),
                                  kBucketWaste[n], {0.5f, 0.5f});
    }
}

// Arms the first tool. The buckets are armed one at a time by ToolComplet, which is what fixes the
// order of the pours.
void CompostMakingPlant::AfterIntro() {
    Sprite* thumb = _tray.tool(kKey).thumb;
    VoiceLine(thumb, 1.2f, 1, 1.62f);
    _tray.arm(kKey, 1.2f, 0.1f);
}

void CompostMakingPlant::TouchBegan(Touch*) {
    const int picked = _tray.pick(touchPoint());
    if (picked == kNoTool) return;
    // Both sets of pieces count with this number, so it goes back to 1 at each pick-up. After the
    // mud it stands at 11, and without the reset no waste piece would be moved behind the
    // machine's front.
    _pieceZIndex = 1;
    _marker.show();
    _tray.hold(touchPoint());
}

// A tool acts as soon as it meets the ring, without waiting for the finger to lift. The key is
// tested through the offset probe, a bucket by its own bounding box.
void CompostMakingPlant::TouchMoved(Touch*) {
    const int held = _tray.held();
    if (held == kNoTool) return;
    _tray.hold(touchPoint());
    if (held == kKey) {
        _probe.follow(touchPoint(), {50, 20});
        if (_marker.meets(_probe.box())) putKeyIn();
    } else if (_marker.meets(_tray.tool(held).tool->getBoundingBox())) {
        pour(held);
    }
}

// The ring is hidden before it moves from the keyhole to the filling point, so the jump is not
// seen; the next pick-up shows it there. _step is set to kKeyIn by hand because ToolComplet does
// nothing at kWaitsForKey; the call at the end then moves straight on to the mud.
void CompostMakingPlant::putKeyIn() {
    Sprite* key = _tray.tool(kKey).tool;
    key->setPosition(DesignPos(kKeyInLock));
    Pictures::swap(key, "organic_Set_Key2.png");
    _marker.hide();
    _marker.moveTo(kFillingRing);
    Pictures::swap(_topDoor, "organic_Machine_Door_toop2.png");
    _topDoor->setVisible(false);
    _openTopDoor->setVisible(true);
    _tray.forget();
    _step = kKeyIn;
    ToolComplet();
}

void CompostMakingPlant::pour(int tool) {
    const ToolThumb& t = _tray.tool(tool);
    Sprite* bucket = t.tool;
    // Lets go of the bucket before its animations start, so that further moves of the same touch
    // neither drag it nor start a second pour.
    _tray.forget();
    _marker.hide();
    reorderChild(bucket, kPouringZ);
    bucket->runAction(MoveTo::create(0.1f, kTools[tool].pourAt));
    // The tilt takes 0.3 s and the hold 3.2 s, so ToolComplet runs at 3.5 s, with the bucket still
    // tilted. Turning back (0.2 s) and going home (0.1 s) end at 3.8 s, when the bucket is scaled
    // away.
    bucket->runAction(Sequence::create(EaseBackInOut::create(RotateTo::create(0.3f, 70)), DelayTime::create(3.2f),
                                       CallFunc::create(this, &CompostMakingPlant::ToolComplet),
                                       RotateTo::create(0.2f, 0), MoveTo::create(0.1f, t.home), ScaleTo::create(0, 0)));
    Pictures::swap(t.thumb, "organic_empty_balti.png");
    // Waits 3.8 s, the full length of the bucket's sequence above, so the thumb changes just as
    // the bucket gets home.
    t.thumb->runAction(Sequence::create(DelayTime::create(3.8f), FadeTo::create(0, Opacity::kWaiting),
                                        ScaleTo::create(0, FitX(), FitY())));

    switch (tool) {
        case kMudBucket:
            _mudIn->setScale(1);
            _mudIn->runAction(Sequence::create(DelayTime::create(0.3f), ScaleTo::create(3.1f, 0)));
            _mudIn->runAction(
                Sequence::create(DelayTime::create(0.3f), CCSoundAction::create("Stone_Pouring.mp3", 3.1)));
            // The last lump is lowered at 3.1 s, before ToolComplet arms the next bucket at 3.5 s.
            // That gap keeps a new pick-up from resetting _pieceZIndex in the middle of a fall.
            fall(_mudLumps, &CompostMakingPlant::SetZ);
            break;
        case kWaterBucket: {
            _waterIn->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(3.1f, 0)));
            Animation* stream = Pictures::frames("organic_Water_anim%d.png", 1, 3, 0.2f);
            // Three frames of 0.2 s, five times over, make 3 s of water from 0.3 s to 3.3 s; the
            // sound, three plays of 1 s, covers the same span.
            stream->setLoops(5);
            _waterStream->runAction(
                Sequence::create(DelayTime::create(0.3f), Show::create(), Animate::create(stream), Hide::create()));
            _waterStream->runAction(
                Sequence::create(DelayTime::create(0.3f), Repeat::create(CCSoundAction::create("water.mp3", 1), 3)));
            break;
        }
        case kWasteBucket: {
            float delay = 0;
            for (int n = 1; n <= kPieces; ++n) {
                // The same 0.3 s steps as in fall(), so piece n shrinks away in the bucket while
                // piece n appears at the machine's mouth.
                delay += 0.3f;
                _bucketWaste[n]->runAction(Sequence::create(DelayTime::create(delay),
                                                            ScaleTo::create(0.1f, FitX(), FitY()),
                                                            ScaleTo::create(0.1f, 0), DelayTime::create(0.5f)));
            }
            fall(_wasteFall, &CompostMakingPlant::setWastZ);
            bucket->runAction(
                Sequence::create(DelayTime::create(0.2f), CCSoundAction::create("Stone_Pouring.mp3", 3.2)));
            break;
        }
        default: break;
    }
}

// Piece n starts at 0.3 * n seconds, grows for 0.1 s, then drops for 0.5 s while shrinking to a
// tenth, and hides. Piece 1 appears at 0.3 s, is lowered at 0.4 s and is gone at 0.9 s; piece 10
// is gone at 3.6 s.
void CompostMakingPlant::fall(OneBased<Sprite*, kPieces>& pieces, void (CompostMakingPlant::*lower)()) {
    float delay = 0;
    for (int n = 1; n <= kPieces; ++n) {
        delay += 0.3f;
        Sprite* piece = pieces[n];
        piece->runAction(Sequence::create(
            DelayTime::create(delay), ScaleTo::create(0.1f, FitX(), FitY()),
            Spawn::create(MoveTo::create(0.5f, DesignPos(kPiecesEnd)), ScaleTo::create(0.5f, 0.1f)), Hide::create()));
        // The callback carries no piece number: it relies on firing in piece order, 0.3 s apart,
        // to match the count in _pieceZIndex. It comes as the growth ends and the drop begins, so
        // the piece passes behind the machine's front on its way down.
        piece->runAction(Sequence::create(DelayTime::create(delay + 0.1f), CallFunc::create(this, lower)));
    }
}

// CallFunc passes no argument, so each set of pieces has its own small callback that names it.
void CompostMakingPlant::SetZ() { lowerNext(_mudLumps); }

void CompostMakingPlant::setWastZ() { lowerNext(_wasteFall); }

void CompostMakingPlant::lowerNext(OneBased<Sprite*, kPieces>& pieces) {
    // A number past the last piece finds no piece and moves nothing.
    if (Sprite* piece = pieces[_pieceZIndex]) reorderChild(piece, kInsideZ);
    ++_pieceZIndex;
}

// A tool still held has missed the ring and is released to the tray. The arrow is tried only when
// no chore took the tap, so one tap cannot do both.
void CompostMakingPlant::TouchEnded(Touch*) {
    if (_tray.held() != kNoTool) {
        _marker.hide();
        _tray.release();
    }
    if (!tapChore()) _arrow.tap(touchPoint(), [this] { MoveToNext(); });
}

bool CompostMakingPlant::tapChore() {
    Sprite* key = _tray.tool(kKey).tool;
    // The box is tested before Take, here and below, so a tap that misses leaves the mark armed
    // for the next one.
    if (key->getBoundingBox().containsPoint(touchPoint()) && Opacity::kMark.Take(key)) {
        takeKeyOut();
        return true;
    }
    // The button and the side door are children of the front half, so their boxes are in its space
    // and the touch must be converted first. The key hangs on the scene and is tested with the
    // plain touch point.
    const Vec2 onMachine = touchPointIn(_machineFront);
    if (_button->getBoundingBox().containsPoint(onMachine) && Opacity::kMark.Take(_button)) {
        runMachine();
        return true;
    }
    if (_sideDoor->getBoundingBox().containsPoint(onMachine) && Opacity::kMark.Take(_sideDoor)) {
        openSideDoor();
        return true;
    }
    return false;
}

// Undoes putKeyIn: the key gets its in-hand picture back and the closed door returns with its
// first picture.
void CompostMakingPlant::takeKeyOut() {
    const ToolThumb& t = _tray.tool(kKey);
    _hand.cancel();
    Pictures::swap(t.tool, "organic_Use_key1.png");
    _topDoor->setVisible(true);
    _openTopDoor->setVisible(false);
    Pictures::swap(_topDoor, "organic_Machine_Door_toop1.png");
    t.tool->runAction(Sequence::create(MoveTo::create(0.3f, t.home), ScaleTo::create(0, 0)));
    // Fires at 0.2 s, while the key is still on its 0.3 s way home, so the burst that ToolComplet
    // places on the key goes off before the key is scaled to 0.
    scheduleOnce([this](float) { ToolComplet(); }, 0.2f, "ToolComplet");
    t.thumb->runAction(Sequence::create(DelayTime::create(0.3f), FadeTo::create(0, Opacity::kWaiting),
                                        ScaleTo::create(0, FitX(), FitY())));
}

void CompostMakingPlant::runMachine() {
    Effects::play("tap.mp3");
    _hand.cancel();
    Pictures::swap(_button, "organic_MachinButton_on.png");
    // Both halves wait the same 0.1 s and run equal shakes, which keeps them in step. Only the
    // front reports the end, at 3.7 s; a second call to ToolComplet would skip a chore.
    _machineBack->runAction(Sequence::create(DelayTime::create(0.1f), shake()));
    _machineFront->runAction(
        Sequence::create(DelayTime::create(0.1f), shake(), CallFunc::create(this, &CompostMakingPlant::ToolComplet)));
    _machineBack->runAction(Sequence::create(DelayTime::create(0.15f), CCSoundAction::create("mixer.mp3", 3.6)));
}

void CompostMakingPlant::openSideDoor() {
    Effects::play("tap.mp3");
    _hand.cancel();
    Pictures::swap(_sideDoor, "organic_Machine_Door_side2.png");
    scheduleOnce([this](float) { ToolComplet(); }, 0.2f, "ToolComplet");
}

// Finishes the chore that _step names and sets up the next, so it must be called once per chore.
// At kWaitsForKey and kWaitsForArrow it does nothing.
void CompostMakingPlant::ToolComplet() {
    // Puts Sethand off by 0.5 s. Since Sethand is what arms the tap targets, a tap within that
    // half second is not taken.
    auto hintSoon = [this] { HintHand::rearm(this, 0.5f, [this] { Sethand(); }); };
    switch (_step) {
        case kKeyIn:
            // The prompt for the key may still be speaking; the burst's
            // sparkle must not play over it.
            AudioEngine::getInstance()->stopAllEffects();
            StepBurst(_tray.tool(kKey).tool);
            _step = kWaitsForMud;
            _tray.arm(kMudBucket, 0, 0.1f);
            VoiceLine(_tray.tool(kMudBucket).thumb, 0.1f, 2, 4.4f);
            break;
        case kWaitsForMud:
            StepBurst(kPouredBurst);
            _step = kWaitsForWater;
            _tray.arm(kWaterBucket, 0, 0.1f);
            break;
        case kWaitsForWater:
            StepBurst(kPouredBurst);
            _step = kWaitsForWaste;
            _tray.arm(kWasteBucket, 0, 0.1f);
            break;
        case kWaitsForWaste:
            StepBurst(kPouredBurst);
            _step = kWaitsForKeyOut;
            VoiceLine(_tray.tool(kWasteBucket).thumb, 0.5f, 3, 1.92f);
            hintSoon();
            break;
        case kWaitsForKeyOut:
            StepBurst(_tray.tool(kKey).tool);
            _step = kWaitsForButton;
            hintSoon();
            break;
        case kWaitsForButton:
            StepBurst(kMachineBurst);
            _step = kWaitsForSideDoor;
            VoiceLine(this, 0.5f, 4, 2.95f);
            hintSoon();
            break;
        case kWaitsForSideDoor:
            // This burst point is in design units, unlike the pour and machine bursts above, which
            // are raw.
            StepBurst(DesignPos(kSideDoorBurst));
            _step = kWaitsForArrow;
            _arrow.enter(dimOverlay(), 1, 1.5f);
            break;
        default: break;
    }
}

// Shows the hand and arms the target together, so what can be tapped is what the hand points at.
// It reads _step when it fires, so ToolComplet must have moved the counter on by then. The tray
// steps need nothing here, as ToolComplet arms their tools itself.
void CompostMakingPlant::Sethand() {
    switch (_step) {
        case kWaitsForKeyOut:
            _hand.pulse(DesignPos(290.37f, 436.37f));
            Opacity::kMark.Arm(_tray.tool(kKey).tool);
            break;
        case kWaitsForButton:
            _hand.pulse(DesignPos(426.07f, 432.8f));
            Opacity::kMark.Arm(_button);
            break;
        case kWaitsForSideDoor:
            _hand.pulse(DesignPos(618.36f, 393.4f));
            Opacity::kMark.Arm(_sideDoor);
            break;
        default: break;
    }
}

// The interstitial is asked for first. If the next scene cannot be created, the present one stays.
void CompostMakingPlant::MoveToNext() {
    mHelper::showFullScreenAd();
    if (Scene* next = CompostMakingPlant2::createScene()) Director::getInstance()->replaceScene(next);
}

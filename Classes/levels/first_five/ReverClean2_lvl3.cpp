/*
 * Runs the filter scene as a chain of steps kept in _filterPhase: three pours from one bucket,
 * then two pipe handles, then the way back. For each step SetHand() arms the control and shows the
 * hint, the touch handlers start the work, and ToolComplet() is called once that work has run its
 * time, to move the phase on and bring up the next hint or the arrow. The same bucket sprite
 * serves all three pours, with its load, label and draw order changed in between. Its opacity
 * tells whether it may be taken, and _bucketHeld whether the finger has it.
 */
#include "Classes/levels/first_five/ReverClean2_lvl3.h"

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/LevelScreen.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const Vec2 kBucketRest{123.06f, 516.22f};
// At the same height as kBucketRest, so the bucket slides in level from the left.
const Vec2 kBucketWaiting{-100, 516.22f};
const Vec2 kOverBarrel{624.84f, 615.52f};

// What one pour of the bucket does differently.
struct Pour {
    bool bounces;  // the tilt's ease: a bounce, or a back-out
    // Seconds the bucket stays tilted. The stream, the load and the layer run on their own times
    // beside it, so a change here needs the others checked.
    float hold;
    const char* frames;
    int frameCount;
    // The stream shows for frameCount * loops * 0.1 s; for gravel that is 7 * 3 * 0.1 = 2.1 s, the
    // same as its hold.
    unsigned loops;
    const char* sound;
    float soundSeconds;
    // Seconds for the bucket's load to shrink to nothing; the next value is the time the barrel's
    // layer takes to rise.
    float shrink;
    float fill;
};

// Indexed by Phase, which starts at kGravel = 1, so the blank entry 0 keeps the rows in line. The
// handle phases have no row, so pour() must run in a pouring phase.
const Pour kPours[] = {
    {},
    {false, 2.1f, "reve2_Gravel%d.png", 7, 3, "Stone_Pouring.mp3", 2.1f, 2.0f, 2.1f},
    {true, 2.1f, "reve2_Charcoal%d.png", 5, 4, "sand_pouring.mp3", 2.0f, 1.9f, 2.0f},
    {true, 2.2f, "rever2_Sand%d.png", 6, 4, "sand_pouring.mp3", 2.0f, 2.1f, 2.2f},
};

}  // namespace

Scene* ReverClean2_lvl3::createScene() { return LevelScene::createSceneOf<ReverClean2_lvl3>(); }

ReverClean2_lvl3::ReverClean2_lvl3() : LevelScene({.voiceSet = 3, .mapLevel = 4, .writesFlag = false}) {}

void ReverClean2_lvl3::BuildLevel() {
    // The river still shows at the edges of the filter's picture.
    Sprite* waterA = Pictures::add(this, "rever_water1.png", DesignPos(490, 274.08f), 0);
    Pictures::add(this, "bg_River_view.png", WindowCentre(), 0);
    Sprite* waterB = Pictures::add(this, "rever_water1.png", DesignPos(530, 274.08f), 0);
    Animation* waves = Pictures::frames("rever_water%d.png", 1, 8, 0.08f);
    waterB->runAction(RepeatForever::create(Animate::create(waves)));
    waterA->runAction(RepeatForever::create(Animate::create(waves)));
    Pictures::add(this, "rever_water_Dirt.png", {-110, 227.71f * FitY()}, 0);
    Pictures::add(this, "rever2_Bg.png", WindowCentre(), 0);
    Pictures::add(this, "rever2_factory.png", DesignPos(256.81f, 666.43f), 0);

    buildBarrel();

    Pictures::add(this, "rever2_pipeShadow.png", DesignPos(500.98f, 334.47f), 0);
    _firstPipe = Pictures::add(this, "rever2_pipe1_anim1.png", DesignPos(396.24f, 417.88f), 4);
    _secondPipe = Pictures::add(this, "rever2_pipe2_anim1.png", DesignPos(597.93f, 255.68f), 4);
    _firstHandle = Pictures::add(this, "reve2_Handle.png", DesignPos(383.27f, 441.8f), 4);
    // 254 and 255 look alike on screen, so the handle appears normal from the start although it is
    // not armed until SetHand() reaches its phase.
    _firstHandle->setOpacity(Opacity::kMark.used);
    _secondHandle = Pictures::add(this, "reve2_Handle.png", DesignPos(605.87f, 368.92f), 4);
    _secondHandle->setOpacity(Opacity::kMark.used);
    _firstTurn.build(_firstHandle, {.turnSeconds = 0.5f}, CCSoundAction::timed);
    _secondTurn.build(_secondHandle, {.turnSeconds = 0.5f}, CCSoundAction::timed);

    buildBucket();

    _marker.build(this, 5, DesignPos(586.42f, 579.12f), 3);
    _probe.build(this, DesignPos(701.2f, 541.18f),
                 {.picture = "Brush_1.png", .z = -1, .hidden = false, .scale = FitMean()});
    _hand.build(this, 100, {741.57f, 512.73f});

    // This scene has no intro: the dimmer only darkens the way out, under
    // the arrow.
    _overlay = AddDimOverlay();
    reorderChild(_overlay, 20);
    _overlay->setOpacity(0);
    _arrow.build(this, 20);

    // The bucket arrives after 1.3 + 1.2 = 2.5 s, which is when the hint is due. SetHand() reads
    // the bucket's position for the hand's path, so an earlier hint would start from a bucket
    // still on its way.
    _filterBucket->runAction(Sequence::create(DelayTime::create(1.3f), MoveTo::create(1.2f, DesignPos(kBucketRest))));
    VoiceLine(_filterBucket, 0, 4, 2.54f, 5, 2.5f);
    HintHand::rearm(this, 2.5f, [this] { SetHand(); });
}

void ReverClean2_lvl3::buildBarrel() {
    auto fitted = [this](const char* picture, Vec2 at, int z) {
        return Pictures::add(this, picture, DesignPos(at), z);
    };
    // The draw order makes the pour look right: the barrel's back and the layers are at 0, the
    // pouring bucket at 1, the streams at 2 and the barrel's front at 4. At rest or in the hand
    // the bucket is at 6, before them all.
    fitted("rever2_Barrel_Back.png", {488.01f, 462.31f}, 0);
    _waterStream = fitted("reve2_Water1.png", {465.47f, 493.76f}, 0);
    _waterStream->setVisible(false);
    _gravelStream = fitted("reve2_Gravel1.png", {520.43f, 510.22f}, 2);
    _gravelStream->setVisible(false);
    _charcoalStream = fitted("reve2_Charcoal1.png", {531.46f, 516.22f}, 2);
    _charcoalStream->setVisible(false);
    _sandStream = fitted("rever2_Sand1.png", {536.97f, 524.65f}, 2);
    _sandStream->setVisible(false);

    // Each layer grows from its bottom edge as it is poured.
    auto layer = [this](const char* picture, float x, float y) {
        ProgressTimer* bar = ProgressTimer::create(Sprite::create(picture));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint({0.5f, 0});
        bar->setBarChangeRate({0, 1});
        // Stays empty until pour(), or openFirstPipe() for the water, runs it to 100.
        bar->setPercentage(0);
        // The place follows the window's fit, but the 5 points are added after scaling and the
        // picture keeps its own size.
        bar->setPosition(x * FitX() + 5, y * FitY());
        addChild(bar, 0);
        return bar;
    };
    _gravelLayer = layer("reve2_Gravel_B.png", 506.49f, 387.89f);
    _charcoalLayer = layer("reve2_Charcoal_B.png", 507.46f, 419.83f);
    _sandLayer = layer("rever2_Sand_B.png", 504.06f, 451.28f);
    _waterLayer = layer("reve2_Water_B.png", 507.95f, 483.22f);

    fitted("rever2_Barrel_Front.png", {488.01f, 462.31f}, 4);
}

void ReverClean2_lvl3::buildBucket() {
    // The bucket's opacity is its mark: it may be taken once its hint arms it.
    _filterBucket = Pictures::add(this, "rever2_Bucket.png", DesignPos(kBucketWaiting), 6);
    _filterBucket->setOpacity(Opacity::kMark.used);

    // The parts are children of the bucket, so they share its scale, tilt and moves; fitting them
    // too would scale them twice.
    auto part = [this](const char* picture, Vec2 at, int z = 0) {
        return Pictures::addUnscaled(_filterBucket, picture, at, z);
    };
    _bucketGravel = part("reve2_Gravel.png", {9.59f, 88.92f});
    // Anchored at the middle of its left edge, so the load shrinks towards that side in pour()
    // instead of towards its centre.
    _bucketGravel->setAnchorPoint({0, 0.5f});
    _bucketCharcoal = part("reve2_Charcoal.png", {9.59f, 94.92f});
    _bucketCharcoal->setAnchorPoint({0, 0.5f});
    // Gravel is the first load. bringBucketBack() shows each of the other two when its turn comes.
    _bucketCharcoal->setVisible(false);
    _bucketSand = part("rever2_Sand.png", {11.53f, 88.92f});
    _bucketSand->setAnchorPoint({0, 0.5f});
    _bucketSand->setVisible(false);
    part("rever2_Bucket_Front.png", {54.98f, 53.98f});
    _bucketLabel = part("rever2_text1.png", {55.47f, 26.99f});
    _bucketShadow = part("rever2_Bucket_Shadow.png", {42.01f, 13.53f}, -1);
}

// Arms the control of the current phase together with its hint, which keeps the steps in order. It
// reads the phase when it runs, not when it was scheduled, and does nothing once the phase is
// kDone.
void ReverClean2_lvl3::SetHand() {
    switch (_filterPhase) {
        case kGravel:
        case kCharcoal:
        case kSand: {
            Opacity::kMark.Arm(_filterBucket);
            // Read afresh each time, so the hand starts at the bucket wherever it now stands.
            const Vec2 bucket = _filterBucket->getPosition();
            const Vec2 marker = _marker.sprite()->getPosition();
            _hand.path({.from = bucket + Vec2(0, -40),
                        .to = marker + Vec2(-80, -50),
                        .seconds = 1,
                        .turnFrom = 0,
                        .turnTo = 50});
            break;
        }
        case kFirstHandle:
            _firstTurn.arm();
            _hand.pulse(DesignPos(379.7f, 391.94f));
            break;
        case kSecondHandle:
            _secondTurn.arm();
            _hand.pulse(DesignPos(603.93f, 321.5f));
            break;
        default: break;
    }
}

void ReverClean2_lvl3::TouchBegan(Touch*) {
    // Being over the bucket is not enough: after a pour its mark is used, so it cannot be caught
    // while it slides back in, before the next hint.
    if (!_filterBucket->getBoundingBox().containsPoint(touchPoint()) || !Opacity::kMark.IsArmed(_filterBucket)) return;
    Effects::play("tap.mp3");
    _bucketShadow->setVisible(false);
    _hand.cancel();
    _marker.show();
    // Stops a hint still waiting from a failed drag, which would otherwise come up while the
    // bucket is in the hand.
    HintHand::cancelRearm(this);
    _bucketHeld = true;
}

void ReverClean2_lvl3::TouchMoved(Touch*) {
    if (!_bucketHeld) return;
    _filterBucket->setPosition(touchPoint());
    _probe.follow(touchPoint());
    // The probe's box, not the bucket's larger picture, decides when the barrel is reached. The
    // pour starts during the drag, without waiting for the finger to lift.
    if (_marker.meets(_probe.box())) pour();
}

// Starts one pour: the bucket, its load, the stream and the barrel's layer each run their own
// actions side by side, and the end of the bucket's sequence reports the step as done.
void ReverClean2_lvl3::pour() {
    const Pour& p = kPours[_filterPhase];
    Sprite* stream = _filterPhase == kGravel     ? _gravelStream
                     : _filterPhase == kCharcoal ? _charcoalStream
                                                 : _sandStream;
    Sprite* load = _filterPhase == kGravel ? _bucketGravel : _filterPhase == kCharcoal ? _bucketCharcoal : _bucketSand;
    ProgressTimer* layer = _filterPhase == kGravel     ? _gravelLayer
                           : _filterPhase == kCharcoal ? _charcoalLayer
                                                       : _sandLayer;

    Effects::play("button_pressed.mp3");
    _marker.hide();
    // Cleared at once, so later moves of the same touch neither drag the bucket nor pour again,
    // and the release does not send it back to its rest.
    _bucketHeld = false;
    // The mark stays used until the next SetHand(), so a touch cannot take the bucket while its
    // actions are moving it.
    Opacity::kMark.Take(_filterBucket);
    // Behind the barrel's front while it pours.
    reorderChild(_filterBucket, 1);

    ActionInterval* tilt = RotateTo::create(0.2f, -40);
    tilt = p.bounces ? static_cast<ActionInterval*>(EaseBounceInOut::create(tilt)) : EaseBackOut::create(tilt);
    // Gravel takes 0.2 + 2.1 + 0.1 + 0.3 = 2.7 s up to ToolComplet(). The bucket is hidden before
    // it jumps to its waiting place, so the jump across the screen is not seen.
    _filterBucket->runAction(Sequence::create(
        MoveTo::create(0, DesignPos(kOverBarrel)), tilt, DelayTime::create(p.hold), RotateTo::create(0.1f, 0),
        MoveTo::create(0.3f, Vec2(1200, _filterBucket->getPositionY())), Hide::create(),
        MoveTo::create(0, DesignPos(kBucketWaiting)), CallFunc::create([this] { ToolComplet(); })));

    Animation* pouring = Pictures::frames(p.frames, 1, p.frameCount, 0.1f);
    pouring->setLoops(p.loops);
    // The 0.2 s wait here and below is the length of the tilt, so nothing flows before the bucket
    // has tipped.
    stream->runAction(
        Sequence::create(DelayTime::create(0.2f), Show::create(), Animate::create(pouring), Hide::create()));
    load->runAction(Sequence::create(DelayTime::create(0.2f), CCSoundAction::create(p.sound, p.soundSeconds)));
    // Run apart from the sound, so that the load shrinks while the sound plays and not after it.
    load->runAction(Sequence::create(DelayTime::create(0.3f), ScaleTo::create(p.shrink, 0)));
    layer->runAction(Sequence::create(DelayTime::create(0.2f), ProgressTo::create(p.fill, 100)));
}

void ReverClean2_lvl3::TouchEnded(Touch*) {
    const Vec2 p = touchPoint();
    // False after a pour, even though the finger may have stayed down since it took the bucket.
    if (_bucketHeld) {
        // Let go short of the barrel: back on its spot, nothing poured.
        _marker.hide();
        _bucketHeld = false;
        // The bucket's mark was not spent, so it can be picked up again at once, even before the
        // hint returns.
        _filterBucket->setPosition(DesignPos(kBucketRest));
        _bucketShadow->setVisible(true);
        HintHand::rearm(this, 0.3f, [this] { SetHand(); });
        return;
    }
    // The handles and the arrow are tried in turn, and the first to accept the tap ends the
    // search.
    if (_firstTurn.tap(
            p, [this] { openFirstPipe(); }, &_hand, &_marker))
        return;
    if (_secondTurn.tap(
            p, [this] { openSecondPipe(); }, &_hand, &_marker))
        return;
    _arrow.tap(
        p, [this] { MoveToNext(); }, true);
}

// Starts the water and leaves it running. Pipe and stream loop without end, so the rising water
// layer is what ends the step, after 3 + 2 = 5 s.
void ReverClean2_lvl3::openFirstPipe() {
    Animation* frames = Pictures::frames("rever2_pipe1_anim%d.png", {1, 2, 3, 4, 5, 1}, 0.2f);
    _firstPipe->runAction(
        Sequence::create(DelayTime::create(0.5f),
                         RepeatForever::create(Sequence::create(Animate::create(frames), DelayTime::create(1)))));
    // The sound runs as an action of its own beside the stream's pictures. Nothing in this scene
    // stops it; the river scene does so at its finish.
    _waterStream->runAction(Sequence::create(DelayTime::create(1.5f),
                                             Repeat::create(CCSoundAction::create("water_rever.mp3", 14), kEndless)));
    _waterStream->runAction(
        Sequence::create(DelayTime::create(1.5f), Show::create(),
                         RepeatForever::create(Animate::create(Pictures::frames("reve2_Water%d.png", 1, 3, 0.2f)))));
    _waterLayer->runAction(Sequence::create(DelayTime::create(3), ProgressTo::create(2, 100),
                                            CallFunc::create([this] { ToolComplet(); })));
}

// Lets the water out with the frames played backwards. The loop has no end to wait for, so a timer
// closes the step after 1.2 s.
void ReverClean2_lvl3::openSecondPipe() {
    Animation* frames = Pictures::frames("rever2_pipe2_anim%d.png", {5, 4, 3, 2, 1, 1}, 0.3f);
    _secondPipe->runAction(
        Sequence::create(DelayTime::create(0.5f),
                         RepeatForever::create(Sequence::create(Animate::create(frames), DelayTime::create(1)))));
    scheduleOnce([this](float) { ToolComplet(); }, 1.2f, "ToolComplet");
}

// Prepares the hidden bucket for the next pour and slides it in. It is back after 0.2 + 1 = 1.2 s,
// the wait ToolComplet() gives the next hint.
void ReverClean2_lvl3::bringBucketBack(Sprite* load, const char* label) {
    _bucketShadow->setVisible(true);
    // The load used before has been scaled to nothing by pour(), so it need not be hidden here.
    load->setVisible(true);
    Pictures::swap(_bucketLabel, label);
    _filterBucket->runAction(
        Sequence::create(DelayTime::create(0.2f), Show::create(), MoveTo::create(1, DesignPos(kBucketRest))));
}

// Closes the current step and opens the next. It must be called once per step, since a second call
// would skip the step after it.
void ReverClean2_lvl3::ToolComplet() {
    auto next = [this] { HintHand::rearm(this, 1.2f, [this] { SetHand(); }); };
    switch (_filterPhase) {
        case kGravel:
            StepBurst(_gravelLayer);
            // Undoes the reordering in pour(); otherwise the bucket would come back behind the
            // barrel's front.
            reorderChild(_filterBucket, 6);
            bringBucketBack(_bucketCharcoal, "rever2_text2.png");
            _filterPhase = kCharcoal;
            VoiceLine(_filterBucket, 1.2f, 6, 2.1f);
            next();
            break;
        case kCharcoal:
            reorderChild(_filterBucket, 6);
            StepBurst(_charcoalLayer);
            bringBucketBack(_bucketSand, "rever2_text3.png");
            _filterPhase = kSand;
            VoiceLine(_filterBucket, 1.2f, 7, 1.85f);
            next();
            break;
        // The last load is poured, so the bucket is not brought back and stays hidden off the
        // screen. It still serves to carry the later voice lines.
        case kSand:
            reorderChild(_filterBucket, 6);
            _filterPhase = kFirstHandle;
            StepBurst(_sandLayer);
            next();
            VoiceLine(_filterBucket, 1.2f, 8, 5.42f);
            break;
        case kFirstHandle:
            _filterPhase = kSecondHandle;
            StepBurst(_waterLayer);
            HintHand::rearm(this, 0.6f, [this] { SetHand(); });
            VoiceLine(_filterBucket, 1.2f, 9, 3.11f);
            break;
        case kSecondHandle:
            // The arrow takes the dimmer with it, still at opacity 0 from BuildLevel().
            _arrow.enter(_overlay, 0, 0.5f);
            _filterPhase = kDone;
            break;
        default: break;
    }
}

// Going back is all that is needed: the river scene set its own finishing timer before it pushed
// this one.
void ReverClean2_lvl3::MoveToNext() { Director::getInstance()->popScene(); }

/*
 * Runs the classroom level as a chain of phases: wastes into the bin, the fallen chair, toys into
 * their box, five cleaning tools, the chalk board and the clock puzzle. _phase decides which
 * handler a touch reaches and which hint SetHand gives. A handler that ends a phase sets the next
 * one and usually schedules ToolComplet, which does the new phase's entry work a moment later.
 * _selected holds the number of the item in hand, 0 for none, and _stepCounter counts finished
 * items; both are shared between phases, so each must leave them at 0 for the next.
 */
#include "Classes/levels/first_five/ClassRoom_Lvl2.h"

#include <cmath>
#include <iterator>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/JellyWobble.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/ScalePulse.h"
#include "Classes/levels/first_five/ShadowSnap.h"
#include "Classes/levels/first_five/TapBounce.h"
#include "Classes/levels/first_five/ThumbPulse.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// Names for the scheduled timers. stopIdle must use the same key as restartIdle, and the vacuum's
// key is needed wherever its per-frame work has to end.
const char* const kIdleKey = "CheckIdel";
const char* const kCompleteKey = "ToolComplet";
const char* const kProcessKey = "ProcessComplet";
const char* const kVacuumKey = "VacumClener";

constexpr int kCarriedToys = 3;
// Counted in CheckIdel calls, which restartIdle spaces 0.1 s apart, so a hint comes after about 4
// seconds without a move.
constexpr int kIdleTicksForHint = 40;
constexpr int kMarkerZ = 4;
constexpr int kWebMarkerZ = 5;
constexpr int kHandZ = 800;
constexpr int kHeldZ = 50;
constexpr float kMarkerTurn = 2;

const Vec2 kChairUpright{418.13f, 175.75f};
const Vec2 kChalkHome{437.5f, 471.5f};
const Vec2 kDusterHome{527, 474};
const Vec2 kGlassHome{430.61f, 405.89f};

// Pieces whose thumbnails share a place in the side panel: placing one
// brings out the other.
int partnerOf(int piece) {
    // Entry 0 is a filler, since pieces count from 1. The table must stay symmetric: 1 gives 7 and
    // 7 gives 1. Each pair has one piece from 1 to 4 and one from 5 to 8, which lets SetPuzulThumb
    // bring out either half without two thumbnails on one place.
    static const int kPartner[] = {0, 7, 8, 5, 6, 3, 4, 1, 2};
    return kPartner[piece];
}

// The standard library's old random shuffle, over the first `span` entries.
void shuffleFront(std::vector<int>& list, size_t span) {
    // The span must not exceed the list's size. Writing i + 1 < span keeps a span of 0 or 1 from
    // entering the loop, where span - 1 would wrap round for 0.
    for (size_t i = 0; i + 1 < span; ++i) {
        const size_t j = Random::below(static_cast<uint32_t>(span - i));
        if (j != 0) std::swap(list[i], list[i + j]);
    }
}

// Three to six shuffles, their number drawn after each one.
void shuffleSeveral(std::vector<int>& list, size_t span) {
    int done = 0;
    uint32_t r = 0;
    do {
        shuffleFront(list, span);
        ++done;
        // The limit is drawn afresh on each pass. After the third shuffle the loop ends only if r
        // % 4 is 0; after the sixth it ends whatever r is, as the limit is at most 6.
        r = Random::next();
    } while (done < 3 + static_cast<int>(r % 4));
}
}  // namespace

Scene* ClassRoom_Lvl2::createScene() { return LevelScene::createSceneOf<ClassRoom_Lvl2>(); }

ClassRoom_Lvl2::ClassRoom_Lvl2() : LevelScene(Frame{.voiceSet = 2, .mapLevel = 2, .writesFlag = true}) {}

void ClassRoom_Lvl2::ObjectPosition() {
    _toyNames = {"classroom_toy_Football.png", "classroom_toy_Hanoi_tower.png", "classroom_toy_Latoo.png",
                 "classroom_toy_Turtle.png", "classroom_toy_monkey.png"};
    // Tray thumbnail and in-use picture alternate. buildTools reads tool i, from 0, at 2 * i and 2
    // * i + 1, so the names have to be moved or added in pairs.
    _toolNames = {"classroom_Spider_web_tool_thumb.png",
                  "classroom_Spider_web_tool_Use.png",
                  "classroom_Towel_thumb.png",
                  "classroom_Towe_Use.png",
                  "classroom_Mop_thumb.png",
                  "classroom_Mop_Use.png",
                  "classroom_Hand_vacuum_thumb.png",
                  "classroom_Hand_vacuum_Use.png",
                  "classroom_Duster_thomb.png",
                  "classroom_Duster_Use.png"};
    _toyHomes = {{201, 397}, {608, 459.5f}, {536, 164}, {804.5f, 445.5f}, {855.5f, 445.5f}};
    // Three slots only, for the toys that get carried. Toys 4 and 5 have their homes at the box
    // from the start.
    _toySlots = {{819.5f, 415.5f}, {799.5f, 415.5f}, {779.5f, 415.5f}};
    _wasteHomes = {{737.5f, 321}, {582.5f, 326.5f}, {823.5f, 157},    {905, 330.5f}, {527.5f, 453},
                   {309, 34},     {696.5f, 89},     {34.5f, 236},     {217.5f, 155}, {654, 476.5f},
                   {353.5f, 190}, {263.5f, 330.5f}, {666.5f, 209.5f}, {163, 320.5f}, {901.5f, 163.5f}};
}

// --- building -----------------------------------------------------------

void ClassRoom_Lvl2::BuildLevel() {
    // The order matters. buildRoom fills the name and home lists that buildItems and buildTools
    // read, and creates the dirt the tools rub; buildDemoHand needs the bin's position from
    // buildItems.
    buildRoom();
    buildItems();
    buildTools();
    buildPuzzle();
    buildIntro();
    buildDemoHand();
    _phase = kWaste;
}

void ClassRoom_Lvl2::buildRoom() {
    const Vec2 centre = WindowCentre();
    // Two copies of the room are added. _background keeps the first, which buildBoard hands to the
    // mask.
    _background = Pictures::addUnscaled(this, "classroom_Bg.png", centre, 0);
    Pictures::addUnscaled(this, "classroom_Bg.png", centre, 0);

    buildBoard();

    for (int i = 0; i < 6; ++i)
        _dirt[i] = Pictures::addUnscaled(this, Pictures::numbered("classroom_dirt%d.png", i + 1), {}, 2);
    // The order decides the tool: buildTools gives the first two spots to tool 2 and the last four
    // to tool 4. Each marker shares its spot's index.
    const Vec2 dirtAt[] = {{520.5f, 334}, {217, 533}, {850.5f, 578.5f}, {523.5f, 153}, {798, 325}, {161.5f, 330.5f}};
    for (int i = 0; i < 6; ++i) {
        _dirt[i]->setPosition(dirtAt[i]);
        _dirtMarkers[i].build(this, kMarkerZ, dirtAt[i], kMarkerTurn);
    }

    Pictures::add(this, "classroom_Table.png", {525.5f, 387}, 0);

    for (int i = 0; i < 3; ++i)
        _puddles[i] = Pictures::add(this, Pictures::numbered("classroom_water%d.png", i + 1), {}, 0);
    const Vec2 puddleAt[] = {{351.5f, 123.5f}, {678.5f, 237.5f}, {734.5f, 68}};
    for (int i = 0; i < 3; ++i) {
        _puddles[i]->setPosition(puddleAt[i]);
        _puddleMarkers[i].build(this, kMarkerZ, puddleAt[i], kMarkerTurn);
    }
    _boardMarker.build(this, kMarkerZ, {499, 648}, kMarkerTurn);

    Pictures::add(this, "classroom_1stTables.png", {507.5f, 241}, 0);
    _chair = Pictures::add(this, "classroom_Char.png", {418.13f * FitX(), 130 * FitY() + 50}, 0);
    // The chair lies on its side until tapChair turns it back to 0 and moves it to its upright
    // place.
    _chair->setRotation(90);
    Pictures::add(this, "classroom_2ndTables.png", {510.5f, 58.5f}, 0);

    _scribble = Pictures::addUnscaled(this, "classroom_Chalkraff.png", {502.5f, 638.5f}, 0);
    _scribble->setScale(0.9f);
    Pictures::add(this, "classroom_Pen_Holder.png", {369, 472.5f}, 0);

    const Vec2 webAt[] = {DesignPos(777.08f, 604.58f), {245.5f, 719.5f}, {91.28f * FitX(), 191.72f * FitY() - 50}};
    for (int i = 0; i < 3; ++i) {
        _webs[i] = Pictures::add(this, "ClassRoom_Spider1.png", webAt[i], 0);
        _webMarkers[i].build(this, kWebMarkerZ, webAt[i], kMarkerTurn);
    }

    _clock = Pictures::add(this, "classroom_Broken.png", {723.09f * FitX() + 50, 684.91f * FitY()}, 0);
    _chalkShadow = Pictures::add(this, "classroom_chalkSHadow.png", kChalkHome, 0);
    _chalk = Pictures::add(this, "classroom_Chalk.png", kChalkHome, 0);
    _duster = Pictures::add(this, "classroom_Duster_thomb.png", kDusterHome, 0);

    // Has to run before buildItems, which takes the toys' names and the homes of toys and wastes
    // from these lists.
    ObjectPosition();
}

// All parts go in at z 0, so the order of adding is the order of drawing: board, chalk texture,
// masked room, then the board's upper picture. Adding the texture later would let chalk show
// outside the board.
void ClassRoom_Lvl2::buildBoard() {
    const Size win = Director::getInstance()->getWinSize();
    // This picture is never added to the scene; it serves only as the mask's shape and is kept
    // alive by the member that holds it.
    _boardMaskPicture = Sprite::create("board_in.png");
    _boardMaskPicture->setPosition(407.1f * FitX() + 100, 638.46f * FitY());

    Pictures::add(this, "board_in.png", {507, 638.5f}, 0);

    // As large as the window and centred on it, so a touch position is also a position in the
    // texture and stampTrail can draw without converting. The result may be null, in which case
    // the level runs without a chalk trail.
    _boardTexture = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (_boardTexture) {
        _boardTexture->setPosition(WindowCentre());
        addChild(_boardTexture, 0);
    }

    // The room again over the chalk, with the board cut out: chalk shows
    // only through the board.
    _boardMask = CCMask::createMaskForObject(_background, _boardMaskPicture.get());
    if (_boardMask) {
        addChild(_boardMask.get(), 0);
        _boardMask->setPosition(0, 0);
        _boardMask->mask();
    }

    Pictures::add(this, "board_in_up.png", {507, 638.5f}, 0);
}

void ClassRoom_Lvl2::buildItems() {
    // The bin's back is at 0 and its front at 3, and a dropped waste is given z 1 below. It
    // therefore sinks behind the front but before the back.
    _binBack = Pictures::add(this, "classroom_dustbinBack.png", {72.23f, 433.97f}, 0);
    _binFront = Pictures::add(this, "classroom_dustbinFront.png", {72.23f, 433.97f}, 3);
    // The one marker left at its picture's own size.
    _binMarker.build(this, kMarkerZ, {72.23f, 483.97f}, kMarkerTurn);
    _binMarker.renew();

    // The same layering for the toys: box back 2, waiting toys 4, a toy put away 5, box front 6.
    // moveToy relies on the 5 fitting between the toys already in the box and its front.
    _toyBoxBack = Pictures::add(this, "classroom_toy_Box_Back.png", {828.5f, 420}, 2);
    for (int n = 1; n <= _toys.count(); ++n) _toys[n] = Pictures::add(this, _toyNames[n], _toyHomes[n], 4);
    _toyBoxFront = Pictures::add(this, "classroom_toy_Box_Front.png", {828.5f, 420}, 6);

    for (int n = 1; n <= kWasteCount; ++n)
        _wastes[n] = Pictures::add(this, Pictures::numbered("classroom_waste%d.png", n), _wasteHomes[n], 3);
    for (Sprite* waste : _wastes) JellyWobble::start(waste);

    BinDrop::Values bin;
    bin.bins = {_binBack, _binFront};
    bin.landing = DesignPos(74, 465);
    bin.jumpSeconds = 0.2f;
    bin.jumpHeight = 20;
    bin.sinkTo = DesignPos(74, 372.41f);
    bin.shrinkSeconds = 0.2f;
    bin.itemZ = 1;
    bin.total = kWasteCount;
    _bin.build(bin, &_binMarker);
    // Called from inside the last drop(), while the finger is still down. The phase changes at
    // once, so lifting that finger reaches tapChair, which ignores it until SetHand has tagged the
    // chair: 0.4 s here plus 1.3 s in ToolComplet, about 1.7 s later.
    _bin.onFull = [this] {
        StepBurst(_binBack);
        VoiceLine(_chair, 1.1f, 2, 1.73f);
        _phase = kChair;
        scheduleOnce([this](float) { ToolComplet(); }, 0.4f, kCompleteKey);
    };

    _hand.build(this, kHandZ, _wastes[15]->getPosition() + Vec2(30 * FitX(), -30 * FitY()), 20);
    // One probe serves the mop and the vacuum. For these two its box, not that of the tool's
    // picture, decides what gets cleaned.
    _probe.build(this, DesignPos(80.09f, 536.64f), TouchProbe::Look{"classroom_Hand_vacuum_thumb.png", -1, true, 0});
}

void ClassRoom_Lvl2::buildTools() {
    _trayPanel = Pictures::add(this, "classroom_sidePanel.png", {1470.82f, 398.92f}, 0);

    const Vec2 rests[] = {DesignPos(984.28f, 575.07f), DesignPos(983.31f, 467.74f), DesignPos(976.82f, 393.89f),
                          DesignPos(974.23f, 302.04f), DesignPos(976.33f, 206.71f)};
    const Vec2 anchors[] = {{0.5f, 0.3f}, {0.5f, 0.5f}, {0.8f, 0.85f}, {0.9f, 0.8f}, {0.5f, 0.5f}};
    std::vector<ToolThumb> tools;
    for (size_t i = 0; i < std::size(rests); ++i) {
        ToolThumb t;
        // Off the screen with the tray until phase 4 slides them in.
        t.thumb = Pictures::add(this, _toolNames[2 * i], {rests[i].x + 800, rests[i].y}, 0);
        t.tool = Pictures::addUnscaled(this, _toolNames[2 * i + 1], {}, 0);
        t.tool->setAnchorPoint(anchors[i]);
        t.home = rests[i];
        tools.push_back(t);
    }
    ToolTray::Values tray;
    tray.pulseRest = ThumbPulse::fittedRest();
    tray.pick = ThumbPick::allOf({ThumbPick::reads(Opacity::kMark.armed), ThumbPick::running(1)});
    tray.workingScale = {FitX(), FitY()};
    tray.workingZ = kHeldZ;
    tray.returnSeconds = 0.1f;
    tray.armDelay = 0.2f;
    tray.armFade = 0.1f;
    _tray.build(_trayPanel, tools, tray);

    // Takes a range that excludes its end, so 2 to 6 gives spots 2, 3, 4 and 5. The targets keep
    // pointers to the markers, so the marker arrays must stay in place for as long as the rubs are
    // used.
    auto targets = [](auto& sprites, auto& markers, size_t from, size_t to) {
        std::vector<RubClean::Target> out;
        for (size_t i = from; i < to; ++i) out.push_back({sprites[i], &markers[i]});
        return out;
    };
    // The rub numbers follow the tray's, from 1: web tool, towel, mop, vacuum, duster. The dirt is
    // shared between the towel and the vacuum.
    rubOf(1).build(targets(_webs, _webMarkers, 0, 3), {2, 1, 25, "tool1.mp3", false});
    rubOf(2).build(targets(_dirt, _dirtMarkers, 0, 2), {2, 21, 25, "tool2.mp3", false});
    rubOf(3).build(targets(_puddles, _puddleMarkers, 0, 3), {2, 41, 45, "tool3.mp3", false});
    rubOf(4).build(targets(_dirt, _dirtMarkers, 2, 6), {2, 21, 25, "tool4.mp3", true});
    rubOf(5).build({{_scribble, &_boardMarker}}, {1, 11, 15, "sc3_vata_stick.mp3", false});
    for (int tool = 1; tool <= 4; ++tool) {
        rubOf(tool).onCleaned = [this](Sprite* dirt) {
            StepBurst(dirt);
            ++_stepCounter;
        };
        rubOf(tool).onAllCleaned = [this] { finishTool(); };
    }
    // The duster ends the tool phase instead of bringing out another tool, so it has its own
    // finish. It has no onCleaned and so leaves _stepCounter alone.
    rubOf(5).onAllCleaned = [this] { finishDuster(); };
    // Built without targets: it can clean nothing and is used only to start and stop the writing
    // sound.
    _chalkSound.build({}, {1, 1, 0, "write_snd.mp3", false});
}

void ClassRoom_Lvl2::buildPuzzle() {
    _puzzle = Layer::create();
    // The whole puzzle waits at scale 0. Tapping the clock grows it to 1, and ToolComplet shrinks
    // it away again.
    _puzzle->setScale(0);
    addChild(_puzzle, 30);

    _puzzleDimmer = Pictures::add(_puzzle, "black_img.png", WindowCentre(), 0);
    _bigClock = Pictures::add(_puzzle, "classroom_puzul_clock.png", DesignPos(kGlassHome), 0);
    _brokenGlass = Pictures::add(_puzzle, "classroom_puzul_brokenglass.png", DesignPos(kGlassHome), 6);
    Sprite* side = Pictures::addUnscaled(_puzzle, "classroom_sidePanel.png", {972.24f, 398.98f}, 0);
    side->setScale(1.3f * FitX(), FitY());

    const Vec2 shadowAt[] = {{503.41f, 597.52f}, {561.94f, 479.74f}, {596.96f, 330.98f}, {445.69f, 260.62f},
                             {260.38f, 288.59f}, {294.75f, 446.34f}, {326.69f, 594.52f}, {430.61f, 438.31f}};
    // Partners from partnerOf share a place: pieces 1 and 7 stand at y 322.55 and 323.53, pieces 3
    // and 5 at 188.23 and 187.74. A change to one list needs the same change in the other.
    const Vec2 thumbAt[] = {{923.8f, 322.55f},  {922.35f, 457.28f}, {917.48f, 188.23f}, {928.34f, 598.58f},
                            {918.45f, 187.74f}, {921.86f, 587.55f}, {923.32f, 323.53f}, {923.8f, 457.77f}};
    for (int i = 0; i < kGlassCount; ++i) {
        const int n = i + 1;
        _glassShadows[n] = Pictures::add(_puzzle, Pictures::numbered("classroom_puzul_glass_Shadow%d.png", n),
                                         DesignPos(shadowAt[i]), 3);
        _glassPieces[n] = Pictures::addUnscaled(_puzzle, Pictures::numbered("classroom_puzul_glass%d.png", n), {}, 3);
        _glassPieces[n]->setScale(0);
        _glassPieces[n]->setVisible(false);
        _glassThumbs[n] = Pictures::addUnscaled(_puzzle, Pictures::numbered("classroom_puzul_glass_thumb%d.png", n),
                                                {thumbAt[i].x * FitX() + 60, thumbAt[i].y * FitY()}, 3);
        // The scale matters more than the visibility, because pickGlass tests only the bounding
        // box. At scale 0 that box shrinks to a point, which keeps a thumbnail that is not on
        // offer from being picked.
        _glassThumbs[n]->setScale(0);
        _glassThumbs[n]->setVisible(false);
    }
}

void ClassRoom_Lvl2::buildIntro() {
    FactIntro::Values intro;
    intro.facts = {
        {"Daily school cleaning for students is a good lesson in social responsibility.", 25, {30, 20}, 0.5f, 4.9f},
        {"Being citizen of country, develop good cleaning habits for classrooms and the canteen every day, simply "
         "leave all unnecessary garbage in a dustbin, put all items on proper place and clean the mess.",
         20,
         {30, 10},
         5.8f,
         11.3f},
    };
    intro.endDelay = 0;
    intro.fittedSkipScale = false;
    AddFactIntro(intro);
}

// Loops until pickWaste stops it. The hand is hidden before it returns to its start, so only the
// way towards the bin is seen; one pass takes 0.2 + 1 + 0.3 + 0.2 = 1.7 s.
void ClassRoom_Lvl2::buildDemoHand() {
    const Vec2 bin = _binBack->getPosition();
    _demoHand = Sprite::create("hand.png");
    _demoHand->setPosition(bin);
    addChild(_demoHand, 10);
    // Its first pass stays on the dustbin; after that it shows the way from
    // the first waste.
    _demoHand->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2f), Show::create(),
                                                                MoveTo::create(1, bin), DelayTime::create(0.3f),
                                                                Hide::create(), MoveTo::create(0.2f, Vec2(730, 268)))));
}

// --- flow -----------------------------------------------------------------

void ClassRoom_Lvl2::AfterIntro() {
    setTouchOn();
    VoiceLine(_wastes[1], 1.1f, 1, 1.83f);
    _phase = kWaste;
    rearmHand(1.1f);
}

// SetHand reads _phase when the delay is over, not when the hint was asked for, so a hint
// requested in one phase turns into that of the phase then running.
void ClassRoom_Lvl2::rearmHand(float delay) {
    HintHand::rearm(this, delay, [this] { SetHand(); });
}

void ClassRoom_Lvl2::SetHand() {
    switch (_phase) {
        case kWaste:
            if (Sprite* hand = _hand.sprite()) hand->setPosition(DesignPos(80.09f, 536.64f));
            CheckIdel();
            break;
        case kChair:
            // The hint also unlocks the chair: tapChair ignores it while its tag is not 1.
            _chair->setTag(1);
            _hand.pulse({450, 240}, 210);
            break;
        case kToys: CheckIdel(); break;
        case kBoard:
            // Tag 2 opens the clock for pickOnBoard. Without this step the puzzle could not be
            // reached.
            _clock->setTag(2);
            _hand.pulse({718.06f * FitX() + 30, 663.43f * FitY() - 30}, 0);
            VoiceEffect(10);
            break;
        case kPuzzle: _hand.pulse(_bigClock->getPosition(), 0); break;
        default: break;
    }
}

void ClassRoom_Lvl2::restartIdle() {
    _idleTicks = 0;
    schedule([this](float) { CheckIdel(); }, 0.1f, kIdleKey);
}

void ClassRoom_Lvl2::stopIdle() {
    _idleTicks = 0;
    unschedule(kIdleKey);
}

// Counts towards a hint and ends the timer once one is due, so a hint is shown once per wait. The
// timer starts again when an item is dropped or sent home. If it is left over from a finished
// phase, GetRandum returns false and it simply stops.
void ClassRoom_Lvl2::CheckIdel() {
    ++_idleTicks;
    log("Idel %d", _idleTicks);
    if (_idleTicks < kIdleTicksForHint) return;
    const bool found = GetRandum();
    stopIdle();
    if (!found) return;
    if (_phase == kToys) showToyHint();
    if (_phase == kWaste) showWasteHint();
}

void ClassRoom_Lvl2::showToyHint() {
    // _hintIndex counts from 0 but the homes count from 1, hence the + 1 here and in
    // showWasteHint.
    const Vec2 a = _toyHomes[_hintIndex + 1] - Vec2(0, 30);
    const Vec2 b = _toyBoxBack->getPosition() - Vec2(0, 30);
    const float distance = a.distance(b);
    log("Distance %f ", distance);
    log("Sp %f", distance * 0.5f / 100);
    if (Sprite* hand = _hand.sprite()) hand->setRotation(0);
    HandPath path{a, b};
    if (_hintIndex == 0) {
        path.seconds = 1.5f;
        path.turnFrom = 0;
        path.turnTo = 30;
    } else {
        // The other toys glide straight, without a turn or a pause.
        path.seconds = 1;
        path.turns = false;
        path.pause.reset();
    }
    _hand.path(path);
}

void ClassRoom_Lvl2::showWasteHint() {
    const Vec2 home = _wasteHomes[_hintIndex + 1];
    const Vec2 bin = _binBack->getPosition();
    // The glide time grows with the horizontal distance at a fixed speed of 802 units in 1.8 s.
    // With no screen scaling, waste 1 at x 737.5 and the bin at 72.23 give d = 665 and about 1.49
    // s.
    const int d = static_cast<int>(home.x - bin.x);
    log("Distance %d ", d);
    float seconds = static_cast<float>(d) * 1.8f / 802;
    float endAngle = -30;
    // Wastes close to the dustbin, or left of it, take a set glide.
    switch (_hintIndex + 1) {
        case 4:
        case 5:
        case 6:
        case 9:
        case 11:
            seconds = 1;
            endAngle = 0;
            break;
        // Waste 8 at x 34.5 lies left of the bin at 72.23, so d is negative and the formula would
        // give a time below zero.
        case 8:
            seconds = 0.6f;
            endAngle = 0;
            break;
        case 10:
            seconds = 0.6f;
            endAngle = -20;
            break;
        default: break;
    }
    _handPathTime = seconds;
    HandPath path{home - Vec2(0, 30), bin - Vec2(0, 30), seconds};
    path.turnFrom = 0;
    path.turnTo = endAngle;
    _hand.path(path);
}

bool ClassRoom_Lvl2::GetRandum() {
    if (_phase != kWaste && _phase != kToys) return false;
    const bool waste = _phase == kWaste;
    std::vector<int> list;
    const int count = waste ? kWasteCount : kCarriedToys;
    for (int n = 1; n <= count; ++n) list.push_back(n);
    Random::next();
    // For toys only the first two entries are mixed. Toy 3 stays last in the list and is hinted at
    // only when toys 1 and 2 are both put away.
    shuffleSeveral(list, waste ? list.size() : 2);
    for (int n : list) {
        Sprite* item = waste ? _wastes[n] : _toys[n];
        // The first unfinished item in the shuffled list wins. If all are done, _hintIndex keeps
        // its old value, so callers have to check the result before using it.
        if (DoneTag::Is(item)) continue;
        _hintIndex = n - 1;
        if (waste) log("Randum %d", _hintIndex);
        return true;
    }
    return false;
}

// Entry work for the phase already stored in _phase, run from a timer so that the last item's
// animation can be seen first. The puzzle's case leads through ProcessComplet and back here as
// kFinish.
void ClassRoom_Lvl2::ToolComplet() {
    switch (_phase) {
        case kChair:
            _stepCounter = 0;
            rearmHand(1.3f);
            break;
        case kToys:
            StepBurst(_chair);
            rearmHand(1);
            // Already above the limit of 40, so the next CheckIdel, at the latest the one SetHand
            // makes after 1 s, shows the toy hint without the usual wait.
            _idleTicks = 100;
            for (int n = 1; n <= kCarriedToys; ++n)
                _toys[n]->runAction(
                    Sequence::create(DelayTime::create(1),
                                     ScalePulse::overshooting({1.2f * FitMean(), 1.2f * FitMean()}, {FitX(), FitY()})));
            break;
        case kTools:
            _stepCounter = 0;
            // The first tool is armed here; the later ones are brought on by _tray.finish. The
            // panel travels 500 and the thumbnails 800, but both take 0.3 s and so arrive
            // together.
            _tray.arm(1, 0, 0.1f);
            _trayPanel->runAction(MoveTo::create(0.3f, Vec2(970.82f, 398.92f)));
            for (int n = 1; n <= _tray.count(); ++n)
                _tray.tool(n).thumb->runAction(MoveTo::create(0.3f, _tray.tool(n).home));
            VoiceLine(_tray.tool(1).thumb, 0.1f, 4, 1.7f);
            break;
        case kPuzzle:
            // No touch handler answers to kClosing, so nothing can be picked up while the puzzle
            // shrinks. ProcessComplet follows after 0.4 s, just past the 0.3 s of shrinking, and
            // the level finishes 0.5 s after that.
            _phase = kClosing;
            scheduleOnce([this](float) { ProcessComplet(); }, 0.4f, kProcessKey);
            _puzzle->runAction(ScaleTo::create(0.3f, 0));
            _puzzleDimmer->runAction(Sequence::create(DelayTime::create(0.3f), Hide::create()));
            Pictures::swap(_clock, "classroom_Clock.png");
            break;
        case kFinish: LevelFinish(); break;
        default: break;
    }
}

void ClassRoom_Lvl2::ProcessComplet() {
    _phase = kFinish;
    StepBurst(_clock);
    scheduleOnce([this](float) { ToolComplet(); }, 0.5f, kCompleteKey);
}

void ClassRoom_Lvl2::SetPuzulThumb() {
    // 0 means not drawn yet. The draw gives the first piece of a half, 1 or 5, so pieces 1 to 4 or
    // 5 to 8 come out; their partners follow one by one from moveGlass.
    if (_puzzleHalf == 0) _puzzleHalf = Random::next() % 2 == 0 ? 5 : 1;
    for (int n = _puzzleHalf; n <= _puzzleHalf + 3; ++n) {
        Sprite* thumb = _glassThumbs[n];
        thumb->setVisible(true);
        thumb->runAction(ScaleTo::create(0.3f, 0.7f));
    }
}

void ClassRoom_Lvl2::ToyActions() {
    for (int n = 1; n <= kCarriedToys; ++n) _toys[n]->stopAllActions();
}

// --- touches --------------------------------------------------------------

void ClassRoom_Lvl2::TouchBegan(Touch*) {
    // The chair has no case here or in TouchMoved, since it answers only when the finger is
    // lifted.
    switch (_phase) {
        case kWaste: pickWaste(); break;
        case kToys: pickToy(); break;
        case kTools: pickTool(); break;
        case kBoard: pickOnBoard(); break;
        case kPuzzle: pickGlass(); break;
        default: break;
    }
}

void ClassRoom_Lvl2::TouchMoved(Touch* touch) {
    log("Process %d ", _phase);
    switch (_phase) {
        case kWaste: moveWaste(); break;
        case kToys: moveToy(); break;
        case kTools: moveTool(); break;
        case kBoard: drawOnBoard(touch); break;
        case kPuzzle: moveGlass(); break;
        default: break;
    }
}

void ClassRoom_Lvl2::TouchEnded(Touch*) {
    switch (_phase) {
        case kWaste: dropWasteAway(); break;
        case kChair: tapChair(); break;
        case kToys: dropToyAway(); break;
        case kTools: releaseTool(); break;
        case kBoard: leaveBoard(); break;
        case kPuzzle: dropGlassAway(); break;
        default: break;
    }
}

// Phase 1: the wastes.

void ClassRoom_Lvl2::pickWaste() {
    FactIntro* intro = this->intro();
    // While the intro's dimming is even faintly visible, no waste can be picked up. A level
    // without an intro skips the test.
    if (intro && intro->DimOverlay()->getOpacity() != 0) return;
    // Every waste under the finger answers; the last one found is held.
    for (int n = 1; n <= kWasteCount; ++n) {
        Sprite* waste = _wastes[n];
        if (!waste->getBoundingBox().containsPoint(touchPoint()) || DoneTag::Is(waste)) continue;
        _demoHand->stopAllActions();
        _demoHand->setVisible(false);
        Effects::play("tap.mp3");
        stopIdle();
        _hand.cancel();
        _binMarker.show();
        _selected = n;
        TapBounce::item(waste);
        reorderChild(waste, kHeldZ);
    }
}

void ClassRoom_Lvl2::moveWaste() {
    if (_selected < 1) return;
    Sprite* waste = _wastes[_selected];
    waste->setPosition(touchPoint());
    if (!_bin.hits(waste)) return;
    log("Complet %d", _selected);
    restartIdle();
    _hand.cancel();
    // Cleared before the drop, because the last drop runs onFull and changes the phase, and
    // because lifting the finger would otherwise send the dropped waste home again.
    _selected = 0;
    _bin.drop(waste);
}

void ClassRoom_Lvl2::dropWasteAway() {
    if (_selected < 1) return;
    Sprite* waste = _wastes[_selected];
    _binMarker.hide();
    BinDrop::sendHome(waste, _wasteHomes[_selected], true);
    reorderChild(waste, 0);
    restartIdle();
    _selected = 0;
}

// Phase 2: the chair.

void ClassRoom_Lvl2::tapChair() {
    if (_selected != 0 || _chair->getTag() != 1 || !_chair->getBoundingBox().containsPoint(touchPoint())) return;
    // Must come before the tap sound, which it would otherwise cut off.
    AudioEngine::getInstance()->stopAllEffects();
    Effects::play("tap.mp3");
    _stepCounter = 0;
    _hand.cancel();
    _chair->setTag(0);
    _chair->runAction(Spawn::create(RotateTo::create(0.2f, 0), MoveTo::create(0.2f, Vec2(kChairUpright.x * FitX() + 80,
                                                                                         kChairUpright.y * FitY()))));
    VoiceLine(_chair, 0.5f, 3, 1.83f);
    // Touches go to the toys from here on, while their entry work waits 0.2 s, the time the chair
    // takes to stand up.
    _phase = kToys;
    scheduleOnce([this](float) { ToolComplet(); }, 0.2f, kCompleteKey);
}

// Phase 3: the toys.

void ClassRoom_Lvl2::pickToy() {
    for (int n = 1; n <= kCarriedToys; ++n) {
        Sprite* toy = _toys[n];
        // The test of _selected inside the loop means the first toy under the finger is taken and
        // the rest are left alone, unlike the wastes, where the last one found is held.
        if (_selected != 0 || DoneTag::Is(toy) || !toy->getBoundingBox().containsPoint(touchPoint())) continue;
        Effects::play("tap.mp3");
        stopIdle();
        _hand.cancel();
        // Ends the inviting pulses of all three toys. It has to run before TapBounce, or it would
        // stop the new bounce too.
        ToyActions();
        _selected = n;
        // Kept so that dropToyAway can put the toy back at its former depth.
        _savedZ = toy->getLocalZOrder();
        TapBounce::item(toy);
        reorderChild(toy, kHeldZ);
    }
}

void ClassRoom_Lvl2::moveToy() {
    if (_selected < 1) return;
    Sprite* toy = _toys[_selected];
    toy->setPosition(touchPoint());
    // Toy 4, the turtle, already sits in the box.
    if (!toy->getBoundingBox().intersectsRect(_toys[4]->getBoundingBox())) return;
    restartIdle();
    _hand.cancel();
    reorderChild(toy, 5);
    // The tag keeps this toy from being picked or hinted at again.
    DoneTag::Mark(toy);
    toy->setPosition(_toySlots[_selected]);
    toy->runAction(JumpBy::create(0.3f, Vec2(0, 0), 30, 1));
    ++_stepCounter;
    _selected = 0;
    StepBurst(_toyBoxFront);
    if (_stepCounter < kCarriedToys) return;
    _stepCounter = 0;
    _phase = kTools;
    scheduleOnce([this](float) { ToolComplet(); }, 0.3f, kCompleteKey);
}

void ClassRoom_Lvl2::dropToyAway() {
    if (_selected < 1) return;
    Sprite* toy = _toys[_selected];
    _hand.cancel();
    toy->setPosition(_toyHomes[_selected]);
    reorderChild(toy, _savedZ);
    restartIdle();
    _selected = 0;
}

// Phase 4: the tools.

void ClassRoom_Lvl2::pickTool() {
    const int n = _tray.pick(touchPoint());
    if (n == 0) return;
    RubClean& rub = rubOf(n);
    rub.showMarkers();
    // The vacuum cleans even when the finger rests, so its sound and its per-frame work start on
    // pick-up. The other tools clean only when they are moved.
    if (n == 4) {
        rub.startSound();
        schedule([this](float) { VacumClener(); }, 0, kVacuumKey);
    }
}

void ClassRoom_Lvl2::moveTool() {
    const int n = _tray.held();
    if (n == 0) return;
    _tray.hold(touchPoint());
    Sprite* tool = _tray.tool(n).tool;
    switch (n) {
        case 3:
            // The probe must be moved before its box is read, or the mop would clean where it was
            // at the previous move.
            _probe.follow(touchPoint(), -TouchProbe::fitted(20, 140));
            rubOf(n).move(_probe.box());
            break;
        case 4:
            // The vacuum works every frame from where the finger last was.
            _probe.follow(touchPoint(), {-80, -20});
            break;
        default: rubOf(n).move(tool->getBoundingBox()); break;
    }
}

void ClassRoom_Lvl2::VacumClener() {
    if (_tray.held() == 4) rubOf(4).rub(_probe.box());
}

// Called by the held tool's own rub when its last spot is clean, for tools 1 to 4. The tool number
// is read first, since the sound and the vacuum's timer to stop depend on it.
void ClassRoom_Lvl2::finishTool() {
    const int n = _tray.held();
    RubClean& rub = rubOf(n);
    rub.stopSound();
    if (n == 4) unschedule(kVacuumKey);
    _stepCounter = 0;
    const int next = _tray.finish(n <= 2 ? 0.2f : 0.1f);
    const float lengths[] = {1.7f, 2.08f, 2.08f, 2.45f};
    if (next > 0) VoiceLine(_tray.tool(next).thumb, 0.3f, next + 3, lengths[next - 2]);
}

void ClassRoom_Lvl2::finishDuster() {
    // The end of the tools ends every sound, voices included, before its
    // own sparkle.
    AudioEngine::getInstance()->stopAllEffects();
    StepBurst(_scribble);
    // The finger is still down at this point. Its further moves go to drawOnBoard, which does
    // nothing while _selected is 0, so the board waits for a fresh touch.
    _phase = kBoard;
    _chalk->runAction(Sequence::create(
        DelayTime::create(1), ScalePulse::create({1.2f * FitMean(), 1.2f * FitMean()}, {FitMean(), FitMean()})));
    _tray.finish(0.1f);
    VoiceLine(_chalk, 1, 9, 2.13f);
}

void ClassRoom_Lvl2::releaseTool() {
    const int n = _tray.held();
    if (n == 0) return;
    RubClean& rub = rubOf(n);
    rub.stopSound();
    rub.hideMarkers();
    if (n == 4) unschedule(kVacuumKey);
    _tray.release();
}

// Phase 5: the board.

void ClassRoom_Lvl2::pickOnBoard() {
    const Vec2 at = touchPoint();
    if (_chalk->getBoundingBox().containsPoint(at)) {
        Effects::play("tap.mp3");
        // The tag makes this happen on the first touch of the chalk only. It starts the way
        // onward: the duster pulses after 4 s, and after 6 s SetHand points at the clock and opens
        // it.
        if (_chalk->getTag() != 1) {
            _chalk->setTag(1);
            _duster->runAction(
                Sequence::create(DelayTime::create(4),
                                 ScalePulse::create({1.2f * FitMean(), 1.2f * FitMean()}, {FitMean(), FitMean()})));
            rearmHand(6);
        }
        TapBounce::item(_chalk);
        _chalkShadow->setVisible(false);
        _selected = 1;
    } else if (_duster->getBoundingBox().containsPoint(at)) {
        Effects::play("tap.mp3");
        _duster->setRotation(45);
        reorderChild(_duster, 5);
        TapBounce::item(_duster);
        _selected = 2;
        rubOf(5).stopSound();
    }
    if (_clock->getTag() == 2 && _clock->getBoundingBox().containsPoint(at)) {
        Effects::play("tap.mp3");
        VoiceEffect(11);
        _hand.cancel();
        // No longer 2, so the clock cannot be tapped a second time.
        _clock->setTag(1);
        _puzzle->runAction(ScaleTo::create(0.3f, 1, 1));
        _phase = kPuzzle;
        rearmHand(0.4f);
    }
}

void ClassRoom_Lvl2::drawOnBoard(Touch* touch) {
    if (_selected == 1) {
        _chalkShadow->setVisible(false);
        stampTrail(touch, _chalk, false);
        // The scribble's box stands for the writing area, even after the scribble itself has been
        // rubbed out. Outside it the chalk makes no sound.
        if (_chalk->getBoundingBox().intersectsRect(_scribble->getBoundingBox()))
            _chalkSound.startSound();
        else
            _chalkSound.stopSound();
    } else if (_selected == 2) {
        _duster->setRotation(45);
        if (_duster->getBoundingBox().intersectsRect(_scribble->getBoundingBox()))
            rubOf(5).startSound();
        else
            rubOf(5).stopSound();
        stampTrail(touch, _duster, true);
    }
}

// Fills the gap between two touch events, stepping one unit at a time from the new point towards
// the previous one. With d = 4 it stamps at 1/4, 1/2 and 3/4 of the way. With d at 1 or below the
// loop does not run, so a still finger causes no division by zero.
void ClassRoom_Lvl2::stampTrail(Touch* touch, Sprite* follower, bool erase) {
    // Without a device to draw into, the chalk and the duster still follow.
    const bool drawing = _boardTexture && _boardTexture->begin();
    const Vec2 c = touchPoint();
    // Brought into the layer's own space, to match touchPoint().
    const Vec2 p = convertToNodeSpace(touch->getPreviousLocation());
    const float d = c.distance(p);
    for (int i = 1; static_cast<float>(i) < d; ++i) {
        const Vec2 at = c + (p - c) * (static_cast<float>(i) / d);
        follower->setPosition(at);
        if (!drawing) continue;
        Sprite* stamp = Sprite::create("Brush_1.png");
        stamp->setPosition(at);
        // Keeps only the share of the old chalk that the stamp leaves uncovered: where its alpha
        // is 1 the texture is cleared, where it is 0.25 three quarters remain.
        if (erase) stamp->setBlendFunc({BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha});
        _boardTexture->drawNode(stamp);
    }
    // Only a begin() that succeeded may be closed.
    if (drawing) _boardTexture->end();
}

void ClassRoom_Lvl2::leaveBoard() {
    if (_selected == 2) {
        rubOf(5).stopSound();
        _duster->setRotation(0);
        _duster->setPosition(kDusterHome);
    } else if (_selected == 1) {
        _chalkSound.stopSound();
        _chalk->setPosition(kChalkHome);
        _chalkShadow->setVisible(true);
    }
    _selected = 0;
}

// Phase 6: the clock's glass.

void ClassRoom_Lvl2::pickGlass() {
    const Vec2 at = touchPoint();
    if (!DoneTag::Is(_brokenGlass) && _brokenGlass->getBoundingBox().containsPoint(at)) {
        Effects::play("tap.mp3");
        // Marked at once, so tapping the glass again while it slides away has no effect.
        DoneTag::Mark(_brokenGlass);
        // The clock's tap asked for a hint on the big clock 0.4 s on; once
        // the glass is away it would point at nothing and never leave.
        HintHand::cancelRearm(this);
        _hand.cancel();
        const Vec2 home = DesignPos(kGlassHome);
        // The thumbnails come out 0.2 + 2 + 0.5 = 2.7 s after the tap. The glass then gets its
        // size back, hides and returns home unseen, so that moveGlass only has to swap its picture
        // and show it when the clock is mended.
        _brokenGlass->runAction(Sequence::create(
            ScaleTo::create(0.2f, 1.2f * FitMean()), MoveTo::create(2, Vec2(1500, _brokenGlass->getPositionY())),
            DelayTime::create(0.5f), CallFunc::create([this] { SetPuzulThumb(); }), ScaleTo::create(0, FitX(), FitY()),
            Hide::create(), MoveTo::create(0, home)));
        Burst("complet.plist", _bigClock->getPosition(), _puzzle, kBurstZ);
    }
    for (int n = 1; n <= kGlassCount; ++n) {
        Sprite* thumb = _glassThumbs[n];
        // A thumbnail that is still growing cannot be taken; its running action would scale it up
        // again after the line below hides it.
        if (thumb->getNumberOfRunningActions() != 0 || !thumb->getBoundingBox().containsPoint(at)) continue;
        Effects::play("tap.mp3");
        // Scale 0 hides the thumbnail and also takes it out of this search. It stays at 0 once its
        // piece is placed, and dropGlassAway restores it if the piece is let go.
        thumb->setScale(0);
        Sprite* piece = _glassPieces[n];
        piece->setPosition(at);
        piece->setVisible(true);
        piece->setScale(FitMean());
        _selected = n;
        log("Val %d", n);
    }
}

void ClassRoom_Lvl2::moveGlass() {
    if (_selected < 1) return;
    Sprite* piece = _glassPieces[_selected];
    Sprite* shadow = _glassShadows[_selected];
    piece->setPosition(touchPoint());
    if (!ShadowSnap::place(piece, shadow, {FitX(), FitY()})) return;

    StepBurst(shadow);
    const int partner = partnerOf(_selected);
    // Only the first piece of a pair brings out a thumbnail; for the second the partner is already
    // done.
    if (!DoneTag::Is(_glassPieces[partner])) {
        _glassThumbs[partner]->setVisible(true);
        _glassThumbs[partner]->runAction(ScaleTo::create(0.2f, FitX(), FitY()));
    }
    _selected = 0;
    // The count starts from 0 because finishTool cleared it and neither the duster nor the board
    // adds to it.
    if (++_stepCounter < kGlassCount) return;
    Pictures::swap(_brokenGlass, "classroom_puzul_Glass.png");
    _brokenGlass->runAction(Show::create());
    scheduleOnce([this](float) { ToolComplet(); }, 1, kCompleteKey);
}

void ClassRoom_Lvl2::dropGlassAway() {
    if (_selected < 1) return;
    _glassPieces[_selected]->setScale(0);
    // Puts the thumbnail back on offer, since its size is what lets pickGlass find it.
    _glassThumbs[_selected]->setScale(FitMean());
    _selected = 0;
}

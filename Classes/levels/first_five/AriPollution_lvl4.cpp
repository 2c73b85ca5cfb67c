/*
 * Runs the level as one fixed chain: a factory puzzle, stopping the cars, watering the grass and
 * plants, then digging, planting, filling and watering for a tree on the left and one on the
 * right. A touch is offered to several handlers in turn, and each acts only when its own state is
 * reached, read from _phase, node tags, opacities and visibility. _doneCount, _stepCounter and
 * _stage are reused from step to step, so a step has to leave them at the values the next one
 * starts from. The tray hands one tool on to the next, which keeps the garden work in order.
 */
#include "Classes/levels/first_five/AriPollution_lvl4.h"

#include <algorithm>

#include "Classes/CCSoundAction.h"
#include "Classes/Fit.h"
#include "Classes/levels/first_five/DoneTag.h"
#include "Classes/levels/first_five/Effects.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "Classes/levels/first_five/Pictures.h"
#include "Classes/levels/first_five/RubClean.h"
#include "Classes/levels/first_five/ShadowSnap.h"
#include "Classes/levels/first_five/ThumbPulse.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

const char* const kGrowKey = "Tree_Groth";

// Where piece n and its shadow sit, design points; `lower` comes off the
// converted y.
struct PiecePlace {
    float x, y, lower;
};
// Entry 0 belongs to piece 1, since pieces are numbered from 1. Taken off after the conversion,
// `lower` does not grow with the window.
constexpr PiecePlace kPiecePlaces[AriPollution_lvl4::kPieces] = {
    {189.53f, 652.97f, 7}, {291.34f, 652.48f, 7}, {391.7f, 636.51f, 7},  {851.01f, 405.4f, 7},  {817.45f, 541.67f, 7},
    {816.96f, 649, 9},     {758.11f, 462.31f, 7}, {741.09f, 571.58f, 7}, {498.54f, 415.86f, 7}, {500.49f, 533.16f, 7},
    {602.79f, 441.8f, 7},  {663.75f, 441.8f, 7},  {614.3f, 583.09f, 7},
};

// A car's two wheels (the first raw, the second a design point), its start,
// and its lap: the lower lane to the right, the upper one back.
struct CarSpec {
    Vec2 wheel1, wheel2;
    float startY;
    // The delay is part of the repeated lap, not a single head start: car 1 goes round in 3 + 3 +
    // 0.4 = 6.4 s, car 8 in 3.5 + 3 + 3 + 0.47 = 9.97 s, so the gaps between the cars keep
    // changing.
    float delay, lowerY, upperY, rest;
};
constexpr CarSpec kCarSpecs[AriPollution_lvl4::kCars] = {
    {{37.59f, 10.56f}, {120.93f, 10.07f}, 350, 0, 350, 475, 0.4f},
    {{33.2f, 8.02f}, {132.42f, 8.02f}, 350, 0.5f, 350, 475, 0.2f},
    {{34.2f, 10.49f}, {140.39f, 10}, 365, 1, 365, 485, 0.15f},
    {{54.23f, 10.8f}, {135.13f, 11.28f}, 350, 1.5f, 350, 475, 0.1f},
    {{36.52f, 11.07f}, {123.42f, 9.61f}, 350, 2, 350, 475, 0.5f},
    {{34.43f, 6.33f}, {115.34f, 7.38f}, 375, 2.5f, 375, 500, 0.32f},
    {{34.61f, 12.02f}, {136.91f, 14.05f}, 350, 3, 350, 475, 0},
    {{39.17f, 11.78f}, {139.52f, 11.78f}, 350, 3.5f, 350, 475, 0.47f},
};

// Plants 1 to 3, design points, and the tap hint just over each, raw.
using PlantPoints = OneBased<Vec2, AriPollution_lvl4::kPlants>;
const PlantPoints kPlantPlaces{{391.7f, 150.29f}, {552.05f, 240.68f}, {680.78f, 149.32f}};
const PlantPoints kPlantHints{{403.7f, 150}, {553.5f, 240}, {673.8f, 153.26f}};

// Asks for the exact value, so a fade counts as finished only when it has reached its end.
bool reads(const Node* n, uint8_t opacity) { return n->getOpacity() == opacity; }

}  // namespace

Scene* AriPollution_lvl4::createScene() { return createSceneOf<AriPollution_lvl4>(); }

AriPollution_lvl4* AriPollution_lvl4::create() { return createAutoreleased<AriPollution_lvl4>(); }

AriPollution_lvl4::AriPollution_lvl4() : LevelScene(Frame{4, 3, true, true}) {}

// --- building --------------------------------------------------------------

void AriPollution_lvl4::BuildLevel() {
    // Phases in use: 0 waits for the factory tap, 1 runs from the puzzle to the last plant, 2 is
    // the left tree, 3 the right tree, 7 means both are grown and 8 that the tools are cleared
    // away.
    _phase = 0;
    buildPuzzle();

    // Nodes with the same z are drawn in the order they are added, so this order puts the green
    // grass over the dry one and the smoke behind the factory.
    Pictures::add(this, "Sky.png", {464.58f, 696.98f}, 0);
    Pictures::add(this, "cloud1.png", {464.58f, 696.98f}, 0);
    _grass1 = Pictures::add(this, "aripollution_Grass1.png", DesignPos(505.51f, 142.35f), 0);
    _grass2 = Pictures::add(this, "aripollution_Grass2.png", DesignPos(505.51f, 142.35f), 0);
    // Both grasses lie on the same spot, and waterGrass trades one opacity for the other.
    _grass2->setOpacity(0);
    _background = Pictures::add(this, "aripollution_BG.png", WindowCentre(), 0);
    _smoke = ParticleSystem::create("factry_smok.plist");
    FitScale(_smoke);
    _smoke->setPosition(DesignPos(377.6f, 670));
    addChild(_smoke, 0);
    Pictures::add(this, "aripollution_Factory.png", DesignPos(170.56f, 604.58f), 0);
    _filter = Pictures::add(this, "aripollution_Filter.png", DesignPos(640.73f, 640), 0);
    // Doubles as the gate for the cars: tapCar waits until this reads 255.
    _filter->setOpacity(0);
    for (int n = 1; n <= kPlants; ++n) {
        const Vec2 at = kPlantPlaces[n];
        _plants[n] = Pictures::add(this, "aripollution_plant1.png", DesignPos(at), 0);
        // Tag 0 is still growing, 1 is fully grown; the next plant waits for the 1.
        _plants[n]->setTag(0);
    }
    _probe.build(this, DesignPos(680.78f, 149.32f), TouchProbe::Look{"Brush_1.png", -50, true, 1});
    _probe.sprite()->setColor({255, 0, 0});

    buildCars();
    buildBus();
    buildTools();

    _hand.build(this, 100, {741.57f, 512.73f});
    _ring.build(this, 100, DesignPos(383.11f, 697.88f), 1);

    const Vec2 moundAt[2] = {DesignPos(100.68f, 146.32f), DesignPos(895.92f, 147.29f)};
    const Vec2 pitAt[2] = {DesignPos(75, 118.35f), DesignPos(935, 118.35f)};
    for (int s : {kLeft, kRight}) {
        _mounds[s] = Sprite::create("aripollution_Soil.png");
        _mounds[s]->setScale(0);
        // Anchored at the middle of the lower edge, so a growing mound rises from the ground
        // instead of spreading downwards.
        _mounds[s]->setAnchorPoint({0.5f, 0});
        _mounds[s]->setPosition(moundAt[s]);
        addChild(_mounds[s], 5);
    }
    for (int s : {kLeft, kRight}) {
        _pits[s] = Pictures::add(this, "aripollution_solipit1.png", pitAt[s], 5);
        _pits[s]->setOpacity(0);
        // Pit tags: 0 is still to be dug, 1 dug, 2 filled in. Opacity 0 marks a pit that no stroke
        // has touched yet.
        _pits[s]->setTag(0);
    }
    _patches[kLeft] = Pictures::add(this, "temp_dut.png", DesignPos(76.69f, 125), 10);
    _patches[kLeft]->setVisible(false);
    _trees[kLeft] = Pictures::add(this, "aripollution_Tree1.png", DesignPos(70.69f, 230), 15);
    // Visibility is the mark of a planted tree; canTipped, Tree_Groth and plantSapling read it.
    _trees[kLeft]->setVisible(false);
    _patches[kRight] = Pictures::add(this, "temp_dut.png", DesignPos(934.83f, 130), 10);
    _patches[kRight]->setVisible(false);
    _trees[kRight] = Pictures::add(this, "aripollution_Tree1.png", DesignPos(931.42f, 230), 25);
    _trees[kRight]->setVisible(false);

    FactIntro::Values intro;
    intro.facts = {
        {"Air pollution is the world\u2019s deadliest environmental problem.", 25, {30, 20}, 0.5f, 4.9f},
        {"It kills 7 million people each year, or one in eight deaths globally.For that you have to stop "
         "industrial chemical air pollution.",
         25,
         {20, 0},
         5.8f,
         8},
        {"Use public transportation and grow more and more tress.", 25, {20, 0}, 14.4f, 5},
    };
    FactIntro* facts = AddFactIntro(intro);
    // The spoken title rides on the first fact; a skip leaves it playing.
    if (Label* first = facts->FactLabel(0))
        first->runAction(Sequence::create(DelayTime::create(0.7f), CCSoundAction::create("road_title.mp3", 2.8f)));
}

void AriPollution_lvl4::buildPuzzle() {
    _puzzle = Layer::create();
    // Scale 0 is the closed state. tapFactory and closePuzzle change only this scale, so the
    // children are built once.
    _puzzle->setScale(0);
    addChild(_puzzle, 80);

    _backdrop = Pictures::add(_puzzle, "black_img.png", WindowCentre(), 0);
    Pictures::add(_puzzle, "aripollution_puzzle_Panel.png", DesignPos(500, 504.22f), 0);
    Pictures::add(_puzzle, "aripollution_puzzle_thumb_panel.png", DesignPos(510.05f, 154.83f), 0);
    Pictures::add(_puzzle, "aripollution_puzzlefactory.png", DesignPos(204.44f, 530.64f) - Vec2(0, 7), 0);

    for (int i = 0; i < kPieces; ++i) {
        const int n = i + 1;
        const PiecePlace& p = kPiecePlaces[i];
        const Vec2 at = DesignPos(p.x, p.y) - Vec2(0, p.lower);
        _pieceOrder[i] = n;
        _pieceThumbs[n] =
            Pictures::addUnscaled(_puzzle, Pictures::numbered("aripollution_puzzle_Part_Thumb%d.png", n), {}, 2);
        // At scale 0 a thumb has no area to hit, so pickPiece cannot take a piece before
        // offerPiece has brought it out.
        _pieceThumbs[n]->setScale(0);
        _shadows[n] = Pictures::add(_puzzle, Pictures::numbered("aripollution_puzzle_Shadow%d.png", n), at, 2);
        _pieces[n] = Pictures::addUnscaled(_puzzle, Pictures::numbered("aripollution_puzzle_Part%d.png", n), at, 2);
        _pieces[n]->setScale(0);
    }
    _fullPicture =
        Pictures::add(_puzzle, "aripollution_puzzle_fullImage.png", DesignPos(512.49f, 529.19f) - Vec2(0, 7), 3);
    _fullPicture->setOpacity(0);

    shufflePieces();
    for (int i = 0; i < kTraySlots; ++i) {
        _traySlots[i] = {(151 + 155.0f * static_cast<float>(i)) * FitX(), 151.35f * FitY()};
        offerPiece(_pieceOrder[i], _traySlots[i]);
    }
    // The place in _pieceOrder, counted from 1, that enters the tray next: 7 means _pieceOrder[6].
    // It has to be one more than the number of slots filled above, or a piece would be offered
    // twice or left out.
    _stepCounter = 7;
}

void AriPollution_lvl4::shufflePieces() {
    // Piece 13 stays last: it is always the final one offered.
    auto shuffleOnce = [this] { std::shuffle(_pieceOrder.begin(), _pieceOrder.begin() + 12, RandomBits{}); };
    shuffleOnce();
    // The limit, 2 to 5, is drawn anew at each test. Pass 1 is below every limit and pass 5 below
    // none, so the order is shuffled 2 to 5 times in all.
    for (unsigned pass = 1; pass < Random::next() % 4 + 2; ++pass) shuffleOnce();
}

void AriPollution_lvl4::offerPiece(int n, Vec2 slot) {
    Sprite* thumb = pieceThumb(n);
    thumb->setPosition(slot);
    thumb->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 0.8f * FitMean())));
}

void AriPollution_lvl4::buildCars() {
    Animation* smoke = Pictures::frames("aripollution_carsmok%d.png", 1, 5, 0.1f);
    for (int i = 0; i < kCars; ++i) {
        const int n = i + 1;
        const CarSpec& c = kCarSpecs[i];
        Sprite* car = Pictures::addUnscaled(this, Pictures::numbered("aripollution_Car%d.png", n), {-150, c.startY}, 0);
        // The negative x scale mirrors the car for the lower lane, where it drives to the right;
        // the lap turns it round for the way back.
        car->setScale(-FitX(), FitY());
        car->setTag(0);
        car->setLocalZOrder(4);
        _cars[n] = car;

        const std::string tire = Pictures::numbered("aripollution_car%dTire.png", n);
        _carWheels[n] = {Pictures::addUnscaled(car, tire, c.wheel1, 0),
                         Pictures::addUnscaled(car, tire, DesignPos(c.wheel2), 0)};
        for (Sprite* wheel : _carWheels[n]) wheel->runAction(RepeatForever::create(RotateBy::create(1.2f, -360)));
        const Size body = car->getContentSize();
        _carSmoke[n] = Pictures::addUnscaled(car, "aripollution_carsmok1.png", {body.width, body.height / 3}, -1);
        _carSmoke[n]->runAction(RepeatForever::create(Animate::create(smoke)));

        std::vector<FiniteTimeAction*> lap;
        if (c.delay > 0) lap.push_back(DelayTime::create(c.delay));
        // The order matters: the car is hidden before it is turned and lifted to the upper lane,
        // so the jump at x 1300 is not seen. The last two steps undo turn and lift at x -150, so
        // that the next lap starts like the first.
        lap.insert(lap.end(), {MoveTo::create(3, {1300, c.lowerY}), Hide::create(), ScaleTo::create(0, FitX(), FitY()),
                               MoveTo::create(0, {1300, c.upperY}), Show::create(), MoveTo::create(3, {-150, c.upperY}),
                               ScaleTo::create(0, -FitX(), FitY()), MoveTo::create(0, {-150, c.lowerY})});
        if (c.rest > 0) lap.push_back(DelayTime::create(c.rest));
        car->runAction(RepeatForever::create(Sequence::create(lap)));
    }
}

void AriPollution_lvl4::buildBus() {
    _bus = Pictures::add(this, "aripollution_Bus.png", DesignPos(-150, 404.35f), 10);
    const Vec2 wheelAt[2] = {DesignPos(59.59f, 17.16f), DesignPos(221.39f, 20.64f)};
    for (int w = 0; w < 2; ++w) _busWheels[w] = Pictures::addUnscaled(_bus, "aripollution_bustire.png", wheelAt[w], 0);
}

void AriPollution_lvl4::buildTools() {
    _toolPanel = Pictures::add(this, "AirPollution_sidePanel.png", DesignPos(970.82f, 398.92f), 10);
    // Pairs of thumb and tool in use: tool t reads entries 2t and 2t + 1, so the shovel at t = 1
    // gets 2 and 3. The tray counts the same tools from 1, as 0 stands for no tool.
    _toolImages = {"aripollution_water_can_thumb.png", "aripollution_water_can_Use.png",
                   "aripollution_shovel_thumb.png",    "aripollution_shovel_Use.png",
                   "aripollution_Plant_thumb.png",     "aripollution_Tree1.png"};
    const Vec2 thumbAt[3] = {DesignPos(984.28f, 530), DesignPos(983.31f, 420), DesignPos(980, 290)};
    std::vector<ToolThumb> tools;
    for (size_t t = 0; t < 3; ++t) {
        Sprite* thumb = Pictures::add(this, _toolImages[2 * t], thumbAt[t], 20);
        Sprite* inUse = Pictures::addUnscaled(this, _toolImages[2 * t + 1], {}, 50);
        tools.push_back({thumb, inUse, thumbAt[t]});
    }
    tools[0].tool->setRotation(-20);
    tools[0].tool->setAnchorPoint({0.9f, 0.5f});
    // The anchor is the point a tool turns about, so this one sets the swing of the shovel in
    // shovelStroke.
    tools[1].tool->setAnchorPoint({0.6f, 0.8f});

    ToolTray::Values values;
    values.pulseRest = ThumbPulse::uniformRest();
    values.pick = ThumbPick::reads(Opacity::kMark.armed);
    values.workingScale = {FitMean(), FitMean()};
    values.returnSeconds = 0.2f;
    _tray.build(_toolPanel, std::move(tools), values);

    _waterStream = Sprite::create("aripollution_water14.png");
    _waterStream->setPosition(-73.86f, 80.18f);
    // As a child of the can, the stream moves, tips and mirrors with it and needs no placing of
    // its own.
    _tray.tool(kCan).tool->addChild(_waterStream);
    _waterStream->runAction(
        RepeatForever::create(Animate::create(Pictures::frames("aripollution_water%d.png", 1, 14, 0.1f))));
}

// --- flow ------------------------------------------------------------------

void AriPollution_lvl4::AfterIntro() {
    VoiceLine(this, 1.2f, 1, 2.8f);
    HintHand::rearm(this, 2.8f, [this] { SetHand(); });
}

// Chooses the hint from the current state, so callers need not say which one they want. In phase 1
// the hand sweeps over the grass until the green one reads 255, then points at the first plant
// without tag 1. Phases 7 and 8 have no hint.
void AriPollution_lvl4::SetHand() {
    switch (_phase) {
        case 0: _hand.pulse(DesignPos(386.68f, 643.97f)); break;
        case 1:
            if (!reads(_grass2, 255)) {
                log("Call....");
                HandPath path;
                path.from = {52.21f, 158.32f};
                path.to = {950.88f, 158.32f};
                path.seconds = 2;
                path.turns = false;
                path.pause.reset();
                _hand.path(path);
            } else {
                for (int n = 1; n <= kPlants; ++n) {
                    if (_plants[n]->getTag() == 1) continue;
                    _hand.pulse(kPlantHints[n]);
                    break;
                }
            }
            break;
        case 2:
            _ring.moveTo(DesignPos(73.77f, 123.38f));
            _ring.show();
            break;
        case 3:
            _ring.moveTo(DesignPos(934.83f, 122.89f));
            _ring.show();
            break;
        default: break;
    }
}

// Runs twice. In phase 7 it shrinks the thumbs and slides the panel out, which takes 0.2 + 0.6 =
// 0.8 s, and books itself for 0.9 s; that second call finds phase 8 and finishes the level. In
// other phases it does nothing.
void AriPollution_lvl4::ToolComplet() {
    if (_phase == 7) {
        for (int t = 1; t <= _tray.count(); ++t) _tray.tool(t).thumb->runAction(ScaleTo::create(0.2f, 0));
        _toolPanel->runAction(
            Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.6f, DesignPos(1400, 398.92f))));
        _phase = 8;
        scheduleOnce([this](float) { ToolComplet(); }, 0.9f, "ToolComplet");
    } else if (_phase == 8) {
        LevelFinish(nullptr, 10);
    }
}

// --- touches -----------------------------------------------------------------

void AriPollution_lvl4::TouchBegan(Touch* touch) {
    // Children of the puzzle are tested in the puzzle's own coordinates, so the point is converted
    // before the handlers run.
    _puzzlePoint = _puzzle->convertToNodeSpace(touch->getLocation());
    // All four are tried on each touch. The touch that closes the puzzle cannot also stop a car,
    // because the filter has yet to fade in and does not read 255.
    pickPiece();
    closePuzzle();
    tapCar();
    pickTool();
}

void AriPollution_lvl4::TouchMoved(Touch* touch) {
    _puzzlePoint = _puzzle->convertToNodeSpace(touch->getLocation());
    dragPiece();
    workTool();
}

void AriPollution_lvl4::TouchEnded(Touch*) {
    // The factory answers to the lifted finger, so the tap that opens the puzzle cannot also pick
    // up a piece.
    tapFactory();
    releasePiece();
    releaseTool();
}

// --- the factory puzzle ------------------------------------------------------

bool AriPollution_lvl4::tapFactory() {
    // The ring's box is the target area, and a visible hand means the hint has been given; until
    // then a tap is ignored.
    if (_phase != 0 || !_hand.sprite()->isVisible() || !_ring.sprite()->getBoundingBox().containsPoint(touchPoint()))
        return false;
    // Set at once, so that a second tap during the 0.3 s of opening does not start it again.
    _phase = 1;
    _hand.cancel();
    _puzzle->runAction(ScaleTo::create(0.3f, 1));
    _backdrop->setScaleX(1.35f);
    AudioEngine::getInstance()->stopAllEffects();
    VoiceLine(_puzzle, 0.5f, 2, 3.1f);
    return true;
}

bool AriPollution_lvl4::pickPiece() {
    // A second finger while a piece is held would leave that piece stranded
    // off its tray place for good.
    if (_heldPiece != 0) return false;
    for (int n = 1; n <= kPieces; ++n) {
        if (DoneTag::Is(piece(n)) || !pieceThumb(n)->getBoundingBox().containsPoint(_puzzlePoint)) continue;
        Effects::play("tap.mp3");
        _heldPiece = n;
        // The thumb vanishes while its piece is in the hand; releasePiece brings it back if the
        // piece was not placed.
        pieceThumb(n)->setScale(0);
        piece(n)->setPosition(touchPoint());
        piece(n)->setScale(FitX(), FitY());
        piece(n)->setLocalZOrder(30);
        return true;
    }
    return false;
}

void AriPollution_lvl4::dragPiece() {
    if (_heldPiece < 1 || _doneCount > kPieces) return;
    Sprite* held = piece(_heldPiece);
    held->setPosition(_puzzlePoint);
    if (ShadowSnap::place(held, shadow(_heldPiece), {FitX(), FitY()})) placePiece(_heldPiece);
}

void AriPollution_lvl4::placePiece(int n) {
    Sprite* p = piece(n);
    ++_doneCount;
    p->setLocalZOrder(10);
    // Placing the first piece brings in place 7, placing the seventh brings in place 13. The
    // counter then stands at 14, and the last six placements leave their slots empty.
    if (_stepCounter <= kPieces) {
        // The order's next piece: stepCounter counts the order's places from 1.
        offerPiece(_pieceOrder[static_cast<size_t>(_stepCounter - 1)], pieceThumb(n)->getPosition());
        ++_stepCounter;
    }
    StepBurst(p->getPosition(), _puzzle);
    // Must be cleared here: if the piece still counted as held, lifting the finger would make
    // releasePiece shrink it to nothing and show its thumb again.
    _heldPiece = 0;
    log("Counter %d", _doneCount);
    if (_doneCount == kPieces) {
        // The fades take 0.2 s and PuzzolComplet follows at 0.3 s, when the full picture has
        // replaced the pieces.
        _fullPicture->runAction(FadeTo::create(0.2f, Opacity::kMark.armed));
        for (Sprite* each : _pieces) each->runAction(FadeTo::create(0.2f, 0));
        scheduleOnce([this](float) { PuzzolComplet(); }, 0.3f, "PuzzolComplet");
    }
}

void AriPollution_lvl4::releasePiece() {
    if (_heldPiece < 1) return;
    piece(_heldPiece)->setScale(0);
    pieceThumb(_heldPiece)->setScale(0.8f * FitMean());
    _heldPiece = 0;
}

void AriPollution_lvl4::PuzzolComplet() {
    Burst("ToolComplet.plist", WindowCentre(), _puzzle, 80);
    _hand.pulse(_fullPicture->getPosition());
    if (_smoke) {
        _smoke->removeFromParentAndCleanup(true);
        // Removal can free the emitter, so the pointer is cleared with it.
        _smoke = nullptr;
    }
}

// The mark is tested after the position because Take uses it up: a touch beside the backdrop must
// leave it armed for the next one.
bool AriPollution_lvl4::closePuzzle() {
    // The full picture's opacity is its mark: 0 while the puzzle is open,
    // armed once it is complete, used once closed.
    if (!_backdrop->getBoundingBox().containsPoint(_puzzlePoint) || !Opacity::kMark.Take(_fullPicture)) return false;
    Effects::play("tap.mp3");
    _puzzle->runAction(ScaleTo::create(0.2f, 0));
    // With 0.2 s for the puzzle to shrink and 0.2 s of fading, the cars can be tapped 0.4 s after
    // closing.
    _filter->runAction(Sequence::create(DelayTime::create(0.2f), FadeTo::create(0.2f, 255)));
    _hand.cancel();
    // The counters change their meaning here: _doneCount now counts stopped cars, _stage is the
    // number of the next plant picture, and _stepCounter counts ticks of watering.
    _doneCount = 0;
    _stage = 1;
    _stepCounter = 0;
    VoiceLine(_puzzle, 0.5f, 3, 2.62f);
    Sprite* hint = _hand.sprite();
    hint->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0, {458.01f, 401.92f}), Show::create()));
    hint->runAction(HintHand::pulsing());
    return true;
}

// --- the cars ----------------------------------------------------------------

bool AriPollution_lvl4::tapCar() {
    if (!reads(_filter, 255)) return false;
    for (int n = 1; n <= kCars; ++n) {
        Sprite* car = _cars[n];
        if (car->getTag() == 1 || !car->getBoundingBox().containsPoint(touchPoint())) continue;
        Effects::play("tap.mp3");
        _hand.cancel();
        // The tag keeps a stopped car from being counted twice, and z 1 puts it behind the cars
        // still driving at 4.
        car->setTag(1);
        car->setLocalZOrder(1);
        car->stopAllActions();
        for (Sprite* wheel : _carWheels[n]) wheel->stopAllActions();
        _carSmoke[n]->stopAllActions();
        _carSmoke[n]->setVisible(false);
        if (++_doneCount == kCars) carsLeave();
        return true;
    }
    return false;
}

void AriPollution_lvl4::carsLeave() {
    StepBurst({WindowCentre().x, 400 * FitY()});
    for (int n = 1; n <= kCars; ++n) {
        Sprite* car = _cars[n];
        // Only an unfitted window tells the lanes apart by the car's flip.
        const float away = car->getScaleX() == -1 ? 1300 : -150;
        car->runAction(Sequence::create(DelayTime::create(0.2f), MoveTo::create(2, {away, car->getPositionY()})));
        for (Sprite* wheel : _carWheels[n]) wheel->runAction(RepeatForever::create(RotateBy::create(1.2f, -360)));
    }
    VoiceLine(_background, 2.5f, 4, 3.11f);

    // The first wait lies outside the Repeat and happens once, just after the cars are gone at 0.2
    // + 2 = 2.2 s. A round then lasts 6 + 6 + 6 + 1 = 19 s: right along the lower lane, back along
    // the upper one, down to the lower lane at x -150, and a pause. A Sequence is made of finite
    // actions, so the endless part is a Repeat with kEndless.
    _bus->runAction(Sequence::create(
        DelayTime::create(2.3f),
        Repeat::create(Sequence::create(MoveTo::create(6, {1300, 404.35f * FitY()}),
                                        ScaleTo::create(0, -FitX(), FitY()), MoveTo::create(0, {1300, 500}),
                                        MoveTo::create(6, {-150, 500}), MoveTo::create(6, {-150, 404.35f}),
                                        ScaleTo::create(0, FitX(), FitY()), DelayTime::create(1)),
                       kEndless)));
    for (Sprite* wheel : _busWheels)
        wheel->runAction(Sequence::create(DelayTime::create(2.3f), Repeat::create(RotateBy::create(1, 360), kEndless)));

    _tray.arm(kCan, 6, 0);
    VoiceLine(_tray.tool(kCan).thumb, 6, 5, 2.98f);
}

// --- the tools -------------------------------------------------------------

bool AriPollution_lvl4::canTipped() const {
    // Tipped towards the right tree only: tipped earlier, the spray would fall
    // 380 to the right of a finger that must stay inside the window, and the
    // left pit at x 75 could never be watered.
    return _trees[kRight]->isVisible();
}

// Where the spray lands, seen from the finger. At a fit of 1 the tipped can waters the right pit,
// x 935, with the finger at 935 - 380 = 555; for the left pit, x 75, it would need the finger at
// -305.
Vec2 AriPollution_lvl4::canProbeOffset() const { return canTipped() ? Vec2(380, -180) : Vec2(-300 * FitX(), -180); }

bool AriPollution_lvl4::pickTool() {
    const int picked = _tray.pick(touchPoint());
    if (picked == 0) return false;
    SetHand();
    Sprite* inUse = _tray.tool(picked).tool;
    if (picked == kCan) {
        _showerId = Effects::loop("shower.mp3");
        // The loop started in buildTools must end first, or two animations would set the frames in
        // turn. The stream then runs through once without delay and goes on with frames 10 to 14,
        // 0.5 s a round.
        _waterStream->stopAllActions();
        Animation* rest = Pictures::frames("aripollution_water%d.png", 10, 14, 0.1f);
        _waterStream->runAction(
            Sequence::create(Animate::create(Pictures::frames("aripollution_water%d.png", 1, 14, 0)),
                             Repeat::create(Animate::create(rest), kEndless)));
        // Interval 0 means a call on each frame, so plants go on growing while the finger rests
        // and no TouchMoved arrives. kGrowKey is the handle by which releaseTool and growPlant end
        // it.
        schedule([this](float dt) { Tree_Groth(dt); }, 0, kRepeatForever, 0.1f, kGrowKey);
        if (canTipped()) {
            inUse->setRotation(20);
            inUse->setScale(-FitX(), FitY());
        }
    }
    _tray.hold(touchPoint());
    return true;
}

// The tool moves first, then the probe, and only then is the work tried, since the tests measure
// where these two are now. With the can only the grass is handled here; plants and trees grow in
// Tree_Groth.
void AriPollution_lvl4::workTool() {
    const int held = _tray.held();
    if (held == 0) return;
    _tray.hold(touchPoint());
    switch (held) {
        case kCan:
            _probe.sprite()->setScale(1.5f * FitMean());
            _probe.follow(touchPoint(), canProbeOffset());
            waterGrass();
            break;
        case kShovel:
            _probe.follow(touchPoint(), {-50, -180});
            digOrFill();
            break;
        case kSapling:
            _probe.follow(touchPoint(), {0, -80});
            plantSapling();
            break;
        default: break;
    }
}

// Takes back a tool in mid-work. _stepCounter and _stage are left alone, so watering goes on from
// the same point when the can is picked up again.
void AriPollution_lvl4::releaseTool() {
    const int held = _tray.held();
    if (held == 0) return;
    if (held == kCan) unschedule(kGrowKey);
    stopShower();
    _ring.hide();
    _hand.cancel();
    _tray.release();
}

void AriPollution_lvl4::stopShower() { Effects::stop(_showerId); }

void AriPollution_lvl4::waterGrass() {
    Sprite* can = _tray.tool(kCan).tool;
    if (reads(_grass1, 0) || !can->getBoundingBox().intersectsRect(_grass1->getBoundingBox())) return;
    _hand.cancel();
    // The fill form of the rub: the dry grass fades as the green one comes.
    _grass1->setOpacity(RubClean::stepDown(_grass1->getOpacity(), 1));
    _grass2->setOpacity(RubClean::stepUp(_grass2->getOpacity(), 1));
    // The test asks for exactly 10, so the step size matters: going down from 255 by 2 gives 11,
    // then 9, and would miss it. The remainder is then set outright, and the 0 on the dry grass
    // makes later calls return at the top.
    if (!reads(_grass1, 10)) return;
    StepBurst(_grass1);
    _grass1->setOpacity(0);
    // This value lets plant 1 grow and moves SetHand on from the grass to the plants, so it has to
    // be set before the call.
    _grass2->setOpacity(255);
    SetHand();
}

void AriPollution_lvl4::Tree_Groth(float) {
    if (_tray.held() != kCan) return;
    for (int n = 1; n <= kPlants; ++n) {
        // The first plant waits for the green grass, each other one for the
        // plant before it.
        const bool ready = n == 1 ? reads(_grass2, 255) : _plants[n - 1]->getTag() == 1;
        if (_plants[n]->getTag() != 1 && ready && _probe.meets(_plants[n])) {
            growPlant(n);
            return;
        }
    }
    for (Side s : {kLeft, kRight}) {
        // The filled pit is not checked here: after planting, the can is handed over again only
        // once shovelStroke has filled it.
        if (_trees[s]->isVisible() && !DoneTag::Is(_trees[s]) && _probe.meets(_pits[s])) {
            growTree(s);
            return;
        }
    }
}

// Fifteen ticks bring the next picture. With _stage starting at 1, tick 15 shows picture 1, tick
// 30 picture 2 and tick 90 picture 6, which raises _stage to 7 and ends the plant. All plants
// share the two counters, which works because only one plant is ready at a time.
void AriPollution_lvl4::growPlant(int n) {
    Sprite* plant = _plants[n];
    _hand.cancel();
    if (++_stepCounter == 15) {
        Pictures::swap(plant, Pictures::numbered("aripollution_plant%d.png", _stage));
        _stepCounter = 0;
        ++_stage;
    }
    if (_stage != 7) return;
    StepBurst(plant);
    plant->setTag(1);
    // Back to the start values, for the next plant or, after the last one, for the digging.
    _stepCounter = 0;
    _stage = 1;
    if (n < kPlants) {
        SetHand();
        return;
    }
    _phase = 2;
    // Shower, can and growth tick are ended here, without waiting for the finger to lift.
    stopShower();
    _tray.handOver(kShovel, 0.2f, 0.2f);
    VoiceLine(_tray.tool(kShovel).thumb, 0.2f, 6, 1);
    unschedule(kGrowKey);
}

void AriPollution_lvl4::growTree(Side side) {
    Sprite* tree = _trees[side];
    _ring.hide();
    // Twenty ticks make a step: Tree2 at tick 20, Tree3 at tick 40, the finish at tick 60. Only
    // equality counts, so _stepCounter must start from 0; a finished tree leaves it at 20, and
    // shovelStroke clears it before the next tree is watered.
    if (++_stepCounter != 20) return;
    if (_stage != 3) {
        _stepCounter = 0;
        ++_stage;
        Pictures::swap(tree, Pictures::numbered("aripollution_Tree%d.png", _stage));
        return;
    }
    _stage = 1;
    DoneTag::Mark(tree);
    _patches[side]->setVisible(true);
    _pits[side]->setVisible(false);
    stopShower();
    StepBurst(tree);
    if (side == kLeft) {
        // Phase 3 makes SetHand point at the right pit; on the other side, 7 is the value
        // ToolComplet needs to start clearing away.
        _phase = 3;
        _tray.handOver(kShovel, 0.2f, 0.2f);
    } else {
        _phase = 7;
        lastCanHome();
    }
}

void AriPollution_lvl4::lastCanHome() {
    Sprite* thumb = _tray.tool(kCan).thumb;
    // Tool 0 is no tool, so nothing follows the can. The wait of 0.4 s below equals the two times
    // of 0.2 s given here.
    _tray.handOver(0, 0.2f, 0.2f);
    thumb->runAction(Sequence::create(DelayTime::create(0.4f), CallFunc::create([this] { ToolComplet(); })));
}

void AriPollution_lvl4::digOrFill() {
    // A stroke turns the shovel for 0.3 + 0.2 = 0.5 s, and moves that arrive meanwhile are
    // dropped, so a quick finger does not dig faster. shovelStroke relies on this gap: its fade of
    // 0.3 s and its scaling of 0.2 s are over before the next stroke.
    if (_tray.tool(kShovel).tool->getNumberOfRunningActions() > 0) return;
    // The pit's tag decides between digging and filling. The right pit opens for digging only when
    // the left tree is done, so both sides can share _stage.
    if (_probe.meets(_pits[kLeft]) && _pits[kLeft]->getTag() == 0)
        shovelStroke(kLeft, true);
    else if (_probe.meets(_pits[kLeft]) && _pits[kLeft]->getTag() == 1)
        shovelStroke(kLeft, false);
    else if (_probe.meets(_pits[kRight]) && _pits[kRight]->getTag() == 0 && DoneTag::Is(_trees[kLeft]))
        shovelStroke(kRight, true);
    else if (_probe.meets(_pits[kRight]) && _pits[kRight]->getTag() == 1)
        shovelStroke(kRight, false);
}

// Digging takes seven strokes: the first only fades the pit in, the next six show pit pictures 1
// to 6 while _stage climbs from 1 to 7 and the mound grows to 6 x 0.16 = 0.96. Filling starts from
// _stage 6 and takes four strokes, with pictures 6, 5, 4 and 3, until _stage is 2.
void AriPollution_lvl4::shovelStroke(Side side, bool dig) {
    Sprite* pit = _pits[side];
    Sprite* mound = _mounds[side];
    const bool firstStroke = dig && reads(pit, 0);

    Effects::play("tap.mp3");
    _tray.tool(kShovel).tool->runAction(Sequence::create(RotateTo::create(0.3f, 20), RotateTo::create(0.2f, 0)));
    ParticleSystem* dust = ParticleSystem::create("dust.plist");
    dust->setPosition((side == kLeft ? mound->getPosition() : pit->getPosition()) - Vec2(0, 20));
    addChild(dust, 0);
    if (side == kRight || !dig || firstStroke) _ring.hide();

    if (firstStroke) {
        pit->runAction(FadeTo::create(0.3f, 255));
        return;
    }
    const float grow = dig ? 0.16f : -0.16f;
    // The target builds on the current scale, which adds up correctly only because the previous
    // scaling has ended by now.
    mound->runAction(ScaleTo::create(0.2f, mound->getScaleX() + grow, mound->getScaleY() + grow));
    Pictures::swap(pit, Pictures::numbered("aripollution_solipit%d.png", _stage));
    _stepCounter = 0;
    _stage += dig ? 1 : -1;

    if (dig && _stage == 7) {
        pit->setTag(1);
        StepBurst(side == kLeft ? _trees[kLeft]->getPosition() : pit->getPosition());
        _tray.handOver(kSapling, 0.2f, 0.2f);
        if (side == kLeft) {
            _stage = 1;
            _stepCounter = 0;
            VoiceLine(_tray.tool(kSapling).thumb, 0.2f, 7, 1.8f);
        }
    } else if (!dig && _stage == 2) {
        // Four filling strokes take off 0.64 and would leave a mound of 0.32. The scaling started
        // above has to be stopped before the 0 is set, or it would bring the mound back.
        mound->stopAllActions();
        mound->setScale(0);
        _stage = 1;
        pit->setTag(2);
        StepBurst(pit);
        _tray.handOver(kCan, 0.2f, 0.2f);
        if (side == kLeft) VoiceLine(_tray.tool(kCan).thumb, 0.2f, 8, 1.92f);
    }
}

// The left pit takes the first sapling, the right one only when the left tree stands. A sapling
// held elsewhere changes nothing, so the player can keep dragging.
void AriPollution_lvl4::plantSapling() {
    Side side;
    if (_probe.meets(_pits[kLeft]) && !_trees[kLeft]->isVisible()) {
        log("Come......1");
        side = kLeft;
    } else if (_probe.meets(_pits[kRight]) && !_trees[kRight]->isVisible() && _trees[kLeft]->isVisible()) {
        log("Come......2");
        side = kRight;
    } else {
        return;
    }
    _ring.hide();
    _trees[side]->setVisible(true);
    // The tree now stands in the pit, so the sapling in the hand vanishes at once.
    _tray.tool(kSapling).tool->setScale(0);
    StepBurst(_trees[side]);
    _tray.handOver(kShovel, 0.2f, side == kLeft ? 0.2f : 0.4f);
    // Filling counts down from 6, the last picture that digging showed. Digging leaves _stage at 1
    // on the left and at 7 on the right, so it is set here for both.
    _stage = 6;
}

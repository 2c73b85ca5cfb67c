// The moves of map levels 1 to 5: each reads the running scene (what is done,
// where each piece and tool is now) and plays the next gesture from there,
// built from the level players' own gestures.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>

#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/AriPollutionPlay.h"
#include "tests/game/ChorePlayers.h"
#include "tests/game/ClassRoomPlay.h"
#include "tests/game/LevelMapTest.h"
#include "tests/game/LevelScenes.h"
#include "tests/game/RiverLevelPlay.h"
#include "tests/game/RoadLevelPlay.h"
#include "tests/game/SortingPlay.h"
#include "tests/support/PanelItems.h"

namespace chore_play {

namespace {

using engine::Sprite;

// What a look at the scene finds to do.
enum class Next {
    Finished,  // the level's end has come and its panel is open
    Acted,     // a gesture was played
    Wait,      // nothing can be done yet: something is on its way
};

// How long a move waits for something to become possible before it calls
// the state stuck: longer than any of these levels' own waits (a piece
// coming round on the slow belt takes 27 s).
constexpr float kPatience = 40;

using Look = Next (*)(GameDriver&);

std::string layerName(GameDriver& game) {
    engine::Node* layer = level_map::runningLayer(game);
    return layer ? typeid(*layer).name() : "no layer";
}

// One move: looks, and while nothing can be done waits frame by frame.
bool moveBy(GameDriver& game, Look look, const char* level) {
    for (int frame = 0; frame < static_cast<int>(kPatience * 60); ++frame) {
        switch (look(game)) {
            case Next::Finished: return false;
            case Next::Acted: return true;
            case Next::Wait: game.step(); break;
        }
    }
    ADD_FAILURE() << level << ": nothing to do for " << kPatience << " s, in " << layerName(game);
    return false;
}

bool resting(const engine::Node* node) { return node && node->getNumberOfRunningActions() == 0; }

// A tray thumbnail that a tap would take now: shown, in its place, armed.
bool pickable(const Sprite* thumb) { return thumb && thumb->getScaleX() > 0 && thumb->getOpacity() > 150; }

// The frame every level shares: the end once it has come (the panel opened
// again if a child folded it), a panel a child opened folded away, the
// intro skipped. Nothing when the level's own chores are next.
std::optional<Next> frameMove(GameDriver& game, LevelScene* level, bool done) {
    Setting_panel* panel = level->panel();
    const bool open = panel && testing_support::panelOpen(panel);
    if (done && (open || !panel)) return Next::Finished;
    if (panel && (done || open)) {
        engine::MenuItemImage* gear = testing_support::panelItem(panel, Setting_panel::kGearTag);
        engine::MenuItemImage* share = testing_support::panelItem(panel, Setting_panel::kShareTag);
        engine::MenuItemImage* sound = testing_support::panelItem(panel, Setting_panel::kSoundTag);
        // The panel takes no tap while its buttons hop.
        if (!gear || !resting(share) || !resting(sound)) return Next::Wait;
        game.tapNode(gear);
        return Next::Acted;
    }
    if (done) return Next::Wait;
    if (FactIntro* intro = level->intro(); intro && !intro->handedOver()) {
        Sprite* skip = intro->SkipButton();
        if (!skip || !resting(skip)) return Next::Wait;
        game.tapNode(skip);
        game.stepSeconds(0.4f);  // the button's bounce, then the hand-over
        return Next::Acted;
    }
    return std::nullopt;
}

// --- level 1: the road --------------------------------------------------

Next roadLook(GameDriver& game) {
    road_play::RoadPlay play(game);
    Road_viwe* road = play.level();
    if (!road) return Next::Wait;
    const bool done = road->lineFinished() && !road->isScheduled("CheckDraw");
    if (std::optional<Next> n = frameMove(game, road, done)) return *n;

    if (road->tool() == Road_viwe::kRoller || (road->roller()->isVisible() && !road->lineFinished())) {
        if (road->lineFinished()) return Next::Wait;
        play.paintStroke();
        return Next::Acted;
    }
    if (pickable(play.thumb("Roadclinig_Paint_thumb.png"))) {
        play.bringOutCart();
        return Next::Acted;
    }
    if (pickable(play.thumb("Roadclinig_CoalTar_Thumb.png"))) {
        play.tarPour(road->counter() == 0 ? road_play::kLeftPothole : road_play::kRightFill);
        return Next::Acted;
    }
    if (pickable(play.thumb("Roadclinig_Siol_Thumb.png"))) {
        play.soilLoad(road->counter() < 3 ? road_play::kLeftWater : road_play::kRightFill);
        return Next::Acted;
    }
    if (pickable(play.thumb("Roadclinig_Spray_Thumb.png"))) {
        play.sprayOneSwarm();
        return Next::Acted;
    }
    if (road->counter() == 35) {
        play.heapToBin();
        return Next::Acted;
    }
    if (pickable(play.thumb("Roadclinig_Broom_Thumb.png"))) {
        play.sweepOnePiece();
        return Next::Acted;
    }
    return Next::Wait;
}

bool roadMove(GameDriver& game) { return moveBy(game, roadLook, "the road"); }

// --- level 2: the classroom -------------------------------------------------

Next classRoomLook(GameDriver& game) {
    ClassRoomPlay play(game);
    ClassRoom_Lvl2* room = play.level;
    if (!room) return Next::Wait;
    const bool done = room->phase() == ClassRoom_Lvl2::kFinish && !room->isScheduled("ToolComplet");
    if (std::optional<Next> n = frameMove(game, room, done)) return *n;

    switch (room->phase()) {
        case ClassRoom_Lvl2::kWaste:
            if (room->dimOverlay()->getOpacity() != 0) return Next::Wait;
            if (const int n = play.wasteLeft()) {
                play.binWaste(n);
                return Next::Acted;
            }
            return Next::Wait;
        case ClassRoom_Lvl2::kChair:
            if (play.chair()->getTag() != 1) return Next::Wait;
            play.tapChair();
            return Next::Acted;
        case ClassRoom_Lvl2::kToys:
            if (const char* toy = play.toyLeft()) {
                play.boxToy(toy);
                return Next::Acted;
            }
            return Next::Wait;
        case ClassRoom_Lvl2::kTools:
            for (int tool = 1; tool <= room->tray().count(); ++tool) {
                if (!play.toolReady(tool)) continue;
                play.cleanOne(tool);
                return Next::Acted;
            }
            return Next::Wait;
        case ClassRoom_Lvl2::kBoard:
            // The chalk's first touch arms the clock a few seconds on.
            if (play.clock()->getTag() == 2) {
                play.tapClock();
                return Next::Acted;
            }
            if (play.chalk()->getTag() != 1) {
                play.drawWithChalk();
                return Next::Acted;
            }
            return Next::Wait;
        case ClassRoom_Lvl2::kPuzzle:
            if (room->puzzle()->getScaleX() != 1) return Next::Wait;
            if (!DoneTag::Is(play.brokenGlass())) {
                play.tapBrokenGlass();
                return Next::Acted;
            }
            if (const int n = play.glassOffered()) {
                play.placeGlass(n);
                return Next::Acted;
            }
            return Next::Wait;
        default: return Next::Wait;
    }
}

bool classRoomMove(GameDriver& game) { return moveBy(game, classRoomLook, "the classroom"); }

// --- level 3: the air ------------------------------------------------------

Next airLook(GameDriver& game) {
    AriPollutionPlay play(game);
    auto* air = dynamic_cast<AriPollution_lvl4*>(level_map::runningLayer(game));
    if (!air) return Next::Wait;
    play.level = air;
    const bool done = air->phase() == 8 && !air->isScheduled("ToolComplet");
    if (std::optional<Next> n = frameMove(game, air, done)) return *n;

    const float puzzleScale = air->puzzleLayer()->getScaleX();
    if (air->phase() == 0) {
        if (!air->hand()->isVisible()) return Next::Wait;
        play.tapFactory();
        return Next::Acted;
    }
    if (air->phase() == 1 && puzzleScale > 0) {
        // Opening or closing: nothing takes a touch until it is done.
        if (puzzleScale != 1) return Next::Wait;
        if (air->fullPicture()->getOpacity() == Opacity::kMark.armed) {
            play.closePuzzle();
            return Next::Acted;
        }
        if (air->fullPicture()->getOpacity() != 0) return Next::Wait;
        if (const int n = play.offeredPiece()) {
            play.placePiece(n);
            game.stepSeconds(0.35f);
            return Next::Acted;
        }
        return Next::Wait;
    }
    if (air->phase() == 1 && air->doneCount() < AriPollution_lvl4::kCars) {
        if (air->filter()->getOpacity() != 255) return Next::Wait;
        Sprite* car = play.carInReach();
        if (!car) return Next::Wait;
        play.tap(play.centre(car));
        return Next::Acted;
    }
    if (!play.readyTool()) return Next::Wait;
    play.useReadyTool();
    return Next::Acted;
}

bool airMove(GameDriver& game) { return moveBy(game, airLook, "the air"); }

// --- level 4: the river and its filter ---------------------------------------

bool armed(const engine::Node* control) { return control && control->getOpacity() == Opacity::kMark.armed; }

Next filterLook(GameDriver& game, ReverClean2_lvl3* scene) {
    if (std::optional<Next> n = frameMove(game, scene, false)) return *n;
    switch (scene->filterPhase()) {
        case ReverClean2_lvl3::kGravel:
        case ReverClean2_lvl3::kCharcoal:
        case ReverClean2_lvl3::kSand:
            if (!armed(scene->filterBucket())) return Next::Wait;
            river_play::pourBucket(game, scene);
            return Next::Acted;
        case ReverClean2_lvl3::kFirstHandle:
            if (!armed(scene->firstHandle())) return Next::Wait;
            game.tapNode(scene->firstHandle());
            return Next::Acted;
        case ReverClean2_lvl3::kSecondHandle:
            if (!armed(scene->secondHandle())) return Next::Wait;
            game.tapNode(scene->secondHandle());
            return Next::Acted;
        default:
            // In reach once it has slid in.
            if (!armed(scene->nextArrow()) || scene->nextArrow()->getPositionX() != 850) return Next::Wait;
            game.tapNode(scene->nextArrow());
            return Next::Acted;
    }
}

Next riverLook(GameDriver& game) {
    if (auto* scene = river_play::filter(game)) return filterLook(game, scene);
    ReverClean_lvl3* river = river_play::river(game);
    if (!river) return Next::Wait;
    const bool done = river->riverPhase() == ReverClean_lvl3::kFinished;
    if (std::optional<Next> n = frameMove(game, river, done)) return *n;

    switch (river->riverPhase()) {
        case ReverClean_lvl3::kFirstWaste:
            // Waste 1 waits for its hint, which lifts the last of the dimmer.
            if (river->dimOverlay()->getOpacity() != 0) return Next::Wait;
            river_play::binFirstWaste(game, river);
            return Next::Acted;
        case ReverClean_lvl3::kNet:
            if (const int n = river_play::wasteAfloat(river)) {
                river_play::netWaste(game, river, n);
                return Next::Acted;
            }
            return Next::Wait;
        case ReverClean_lvl3::kRightValve:
        case ReverClean_lvl3::kLeftValve: {
            const bool left = river->riverPhase() == ReverClean_lvl3::kLeftValve;
            if (!armed(river->valve(left))) return Next::Wait;
            game.tapNode(river->valve(left));
            return Next::Acted;
        }
        case ReverClean_lvl3::kWater:
            if (!armed(river->water())) return Next::Wait;
            river_play::tapWater(game);
            return Next::Acted;
        default: return Next::Wait;
    }
}

bool riverMove(GameDriver& game) { return moveBy(game, riverLook, "the river"); }

// --- level 5: sorting ---------------------------------------------------------

Next sortingLook(GameDriver& game) {
    sorting_play::SortingPlay play(game);
    SortingGarbage_lvl5* sorting = play.level;
    if (!sorting) return Next::Wait;
    const bool done = play.allBinsFull() && !sorting->isScheduled("PhaseComplet");
    if (std::optional<Next> n = frameMove(game, sorting, done)) return *n;
    if (sorting->dimOverlay()->getOpacity() != 0) return Next::Wait;
    // The belts bring every piece round again.
    const int n = play.pieceInReach();
    if (n == 0) return Next::Wait;
    play.sortAt(play.screenPoint(n));
    return Next::Acted;
}

bool sortingMove(GameDriver& game) { return moveBy(game, sortingLook, "sorting"); }

}  // namespace

Move firstFiveMove(int level) {
    switch (level) {
        case 1: return roadMove;
        case 2: return classRoomMove;
        case 3: return airMove;
        case 4: return riverMove;
        case 5: return sortingMove;
        default: return nullptr;
    }
}

}  // namespace chore_play

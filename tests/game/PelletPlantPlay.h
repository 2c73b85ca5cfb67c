#pragma once
#include <gtest/gtest.h>

#include "Classes/levels/plants/PelletsMaking1.h"
#include "Classes/levels/plants/PelletsMaking2.h"
#include "Classes/levels/plants/PelletsMaking3.h"
#include "engine/scene/Sprite.h"
#include "tests/game/BaggingLinePlay.h"
#include "tests/game/LevelMapTest.h"
#include "tests/game/PlantPlay.h"
#include "tests/game/ShredderPlay.h"

// Plays the pellet plant the way a finger would, one helper per chore, so
// the tests read as the scenes do.
namespace pellet_play {

using testing_support::GameDriver;

inline PelletsMaking1* shredderScene(GameDriver& game) {
    return dynamic_cast<PelletsMaking1*>(level_map::runningLayer(game));
}
inline PelletsMaking2* dryerScene(GameDriver& game) {
    return dynamic_cast<PelletsMaking2*>(level_map::runningLayer(game));
}
inline PelletsMaking3* millScene(GameDriver& game) {
    return dynamic_cast<PelletsMaking3*>(level_map::runningLayer(game));
}
inline bool inMill(GameDriver& game) { return millScene(game) != nullptr; }

using plant_play::sounding;
using plant_play::wellInside;

// The map, at the scroll that shows the pellet plant, and a tap on it.
inline PelletsMaking1* openFromMap(GameDriver& game) { return plant_play::openFromMap<PelletsMaking1>(game, 7); }

inline PelletsMaking1* openShredder(GameDriver& game) { return plant_play::openDirectly<PelletsMaking1>(game); }
inline PelletsMaking2* openDryer(GameDriver& game) { return plant_play::openDirectly<PelletsMaking2>(game); }
inline PelletsMaking3* openMill(GameDriver& game) { return plant_play::openDirectly<PelletsMaking3>(game); }

// Skips the facts and waits until the dimmer has gone (1.1 s after the
// skip's bounce) and the first hint is up.
inline void skipIntro(GameDriver& game, PelletsMaking1* scene) {
    game.stepSeconds(0.5f);
    game.tapNode(scene->intro()->SkipButton());
    game.stepSeconds(0.4f + 1.25f);
}

inline engine::Vec2 overHopper(PelletsMaking1* scene) { return shredder_play::overHopper(scene->shredder()); }

inline void dropPiece(GameDriver& game, PelletsMaking1* scene, int id) {
    shredder_play::dropPiece(game, scene->shredder(), id);
}

// All pieces in, the handle turned, the chips landed, and the arrow tapped
// once it has slid in; the dryer runs when this returns.
inline void playShredder(GameDriver& game, PelletsMaking1* scene) {
    const Shredder& shredder = scene->shredder();
    for (int id = 1; id <= shredder.pieceCount(); ++id) dropPiece(game, scene, id);
    game.stepSeconds(1.05f);
    game.tapNode(shredder.handle());
    game.stepSeconds(6.85f);
    game.stepSeconds(2.05f);
    game.tapNode(shredder.nextArrow());
    game.stepSeconds(0.65f);
}

// Where the finger holds the pot so that its box takes in the ring over
// the dryer's inlet.
inline engine::Vec2 potOverDryer(PelletsMaking2* scene) {
    return scene->dropMarker()->getPosition() + engine::Vec2(60, -28);
}

// Drags the pot over the dryer's inlet; returns the seconds from the pour
// to the end of the step.
inline float pourPot(GameDriver& game, PelletsMaking2* scene) {
    game.touchBegin(GameDriver::centreOf(scene->pot()));
    game.touchMove(potOverDryer(scene));
    const double poured = game.time();
    game.touchEnd(potOverDryer(scene));
    while (scene->step() == PelletsMaking2::kPour && game.time() - poured < 12) game.step();
    return static_cast<float>(game.time() - poured);
}

// Where the finger holds a match so that it takes in the fire's spot.
inline engine::Vec2 matchOverWood(PelletsMaking2* scene) {
    return scene->fire()->getPosition() + engine::Vec2(40, -20);
}

// Takes a match and carries it over the wood, where the fire is.
inline void strikeMatch(GameDriver& game, PelletsMaking2* scene) {
    game.touchBegin(GameDriver::centreOf(scene->matchBox()));
    game.touchMove(matchOverWood(scene));
    game.touchEnd(matchOverWood(scene));
}

// A control tapped once its hint has armed it, then the wait for its step.
inline void useControl(GameDriver& game, engine::Sprite* control, float seconds) {
    game.tapNode(control);
    game.stepSeconds(seconds);
}

// The dryer from its pour to its arrow, slid in and armed; returns the
// pour's seconds.
inline float playDryerToArrow(GameDriver& game, PelletsMaking2* scene) {
    game.stepSeconds(1.05f);
    const float pour = pourPot(game, scene);
    game.stepSeconds(1.05f);
    strikeMatch(game, scene);
    game.stepSeconds(1.05f);
    useControl(game, scene->dryerSwitch(), 11.85f + 1.05f);
    useControl(game, scene->handle1(), 1.5f + 1.05f);
    useControl(game, scene->handle2(), 1.5f + 2.05f);
    return pour;
}

// The same, then the pan to the cyclone, up to its first hint.
inline float playDryer(GameDriver& game, PelletsMaking2* scene) {
    const float pour = playDryerToArrow(game, scene);
    useControl(game, scene->nextArrow(), 0.6f + 1.05f);
    return pour;
}

// The cyclone's five controls and the arrow to the mill.
inline void playCyclone(GameDriver& game, PelletsMaking2* scene) {
    useControl(game, scene->handle3(), 1.5f + 1.05f);
    useControl(game, scene->handle4(), 1.5f + 1.05f);
    useControl(game, scene->motorSwitch(), 0.6f + 1.05f);
    useControl(game, scene->handle5(), 1.5f + 1.05f);
    useControl(game, scene->cycloneHandle(), 6.9f + 2.05f);
}

// --- the mill and the packing line

using namespace bagging_play;

// Where the finger holds the pot so that its box takes in the ring over the
// top pot, a little below the ring as a child would.
inline engine::Vec2 potOverMill(PelletsMaking3* scene) {
    return scene->millRing()->getPosition() + engine::Vec2(0, -60);
}

// Takes the pot and carries it over the mill: it pours at once.
inline void pourPowder(GameDriver& game, PelletsMaking3* scene) {
    game.touchBegin(GameDriver::centreOf(scene->pot()));
    game.touchMove(GameDriver::centreOf(scene->pot()) + engine::Vec2(5, 5));
    game.touchMove(potOverMill(scene));
    game.touchEnd(potOverMill(scene));
}

// The pour, the mill handle, the side handle and the arrow, ending as the
// pan starts.
inline void playMill(GameDriver& game, PelletsMaking3* scene) {
    pourPowder(game, scene);
    game.stepSeconds(9.4f + 1.05f);
    useControl(game, scene->millHandle(), 1.6f + 4.05f);
    useControl(game, scene->sideHandle(), 2.5f + 0.55f);
    useControl(game, scene->nextArrow(), 0.65f);
}

// --- the player that finishes the level from any state

inline plant_play::Next shredderNext(PelletsMaking1* scene) {
    using namespace plant_play;
    if (std::optional<Next> intro = introNext(scene)) return *intro;
    const Shredder& shredder = scene->shredder();
    if (std::optional<Next> n = shredder_play::next(shredder)) return *n;
    const std::string state = shredder_play::stateOf(shredder);
    return arrowIn(shredder.nextArrow()) ? tapping(state, shredder.nextArrow()) : waiting(state);
}

inline plant_play::Next dryerNext(PelletsMaking2* scene) {
    using namespace plant_play;
    const std::string state =
        "dryer step " + std::to_string(scene->step()) + ", drag " + std::to_string(scene->dragMode());
    if (scene->dragMode() != PelletsMaking2::kHoldsNothing) return heldWithoutAFinger(state, "the pot or a match");
    if (scene->step() == PelletsMaking2::kPour && armed(scene->pot()))
        return chore(state, [scene](GameDriver& g) { carry(g, scene->pot(), potOverDryer(scene)); });
    if (armed(scene->matchBox())) return chore(state, [scene](GameDriver& g) { strikeMatch(g, scene); });
    for (engine::Sprite* control : {scene->dryerSwitch(), scene->handle1(), scene->handle2(), scene->handle3(),
                                    scene->handle4(), scene->motorSwitch(), scene->handle5(), scene->cycloneHandle()})
        if (armed(control)) return tapping(state, control);
    return arrowIn(scene->nextArrow()) ? tapping(state, scene->nextArrow()) : waiting(state);
}

// The packing line waits off to the right until the arrow's pan starts.
inline bool onPackingLine(const PelletsMaking3* scene) { return scene->packLayer()->getPositionX() <= 1024; }

inline plant_play::Next millNext(GameDriver& game, PelletsMaking3* scene) {
    using namespace plant_play;
    if (!onPackingLine(scene)) {
        const std::string state = "mill step " + std::to_string(scene->step());
        if (scene->holdsPot()) return heldWithoutAFinger(state, "the pot");
        if (armed(scene->pot())) return chore(state, [scene](GameDriver& g) { pourPowder(g, scene); });
        for (engine::Sprite* control : {scene->millHandle(), scene->sideHandle()})
            if (armed(control)) return tapping(state, control);
        return arrowIn(scene->nextArrow()) ? tapping(state, scene->nextArrow()) : waiting(state);
    }
    if (scene->packLayer()->getNumberOfRunningActions() > 0) return waiting("the pan to the packing line");
    return bagging_play::next(game, scene);
}

// The part of map level 7 that plays: 1 at the cyclone or on the packing
// line, else 0.
inline int part(GameDriver& game) {
    if (const PelletsMaking2* dryer = dryerScene(game))
        return dryer->dryerLayer()->getTag() == PelletsMaking2::kPannedTag ? 1 : 0;
    const PelletsMaking3* mill = millScene(game);
    return mill && onPackingLine(mill) ? 1 : 0;
}

// One move of map level 7, in whichever of its scenes runs.
inline bool move(GameDriver& game) {
    return plant_play::playNext(game, [](GameDriver& g) {
        if (PelletsMaking1* shredder = shredderScene(g)) return shredderNext(shredder);
        if (PelletsMaking2* dryer = dryerScene(g)) return dryerNext(dryer);
        if (PelletsMaking3* mill = millScene(g)) return millNext(g, mill);
        return plant_play::waiting("no pellet scene");
    });
}

}  // namespace pellet_play

#pragma once
#include <gtest/gtest.h>

#include "Classes/levels/plants/FeulMakingPlat.h"
#include "Classes/levels/plants/FeulMakingPlat_2.h"
#include "engine/action/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/game/LevelMapTest.h"
#include "tests/game/PlantPlay.h"
#include "tests/game/ShredderPlay.h"

// Plays the plastic-to-fuel plant the way a finger would, one helper per
// chore, so the tests read as the scenes do.
namespace fuel_play {

using testing_support::GameDriver;

inline FeulMakingPlat* shredderScene(GameDriver& game) {
    return dynamic_cast<FeulMakingPlat*>(level_map::runningLayer(game));
}
inline FeulMakingPlat_2* bottlingScene(GameDriver& game) {
    return dynamic_cast<FeulMakingPlat_2*>(level_map::runningLayer(game));
}

using plant_play::openDirectly;
using plant_play::sounding;
using plant_play::wellInside;

inline bool paused(const engine::Node* node) {
    return engine::Director::getInstance()->getActionManager()->isTargetPaused(node);
}

// The map, at the scroll that shows the fuel plant, and a tap on it.
inline FeulMakingPlat* openFromMap(GameDriver& game) { return plant_play::openFromMap<FeulMakingPlat>(game, 8); }

// Skips the facts and waits until the dimmer has gone (1.1 s after the
// skip's bounce) and the first hint is up.
inline void skipIntro(GameDriver& game, FeulMakingPlat* scene) {
    game.stepSeconds(0.5f);
    game.tapNode(scene->intro()->SkipButton());
    game.stepSeconds(0.4f + 1.25f);
}

inline engine::Vec2 overHopper(FeulMakingPlat* scene) { return shredder_play::overHopper(scene->shredder()); }

// The twelve pieces in, the handle turned and the chips landed, up to the
// first arrow, slid in and armed.
inline void playShredder(GameDriver& game, FeulMakingPlat* scene) {
    const Shredder& shredder = scene->shredder();
    for (int id = 1; id <= shredder.pieceCount(); ++id) shredder_play::dropPiece(game, shredder, id);
    game.stepSeconds(1.05f);
    game.tapNode(shredder.handle());
    game.stepSeconds(6.85f + 2.05f);
}

// The arrow's tap and bounce; the machine has grown in when this returns.
inline void tapArrow(GameDriver& game, const engine::Sprite* arrow) {
    game.tapNode(arrow);
    game.stepSeconds(0.6f + 0.25f);
}

// Where the finger carries the pot: the pot's box then holds the ring.
inline engine::Vec2 overSecondMarker(FeulMakingPlat* scene) {
    return scene->machineTwoLayer()->convertToWorldSpace(scene->secondMarker()->getPosition()) + engine::Vec2(40, -30);
}

inline void pourPot(GameDriver& game, FeulMakingPlat* scene) {
    game.touchBegin(GameDriver::centreOf(scene->pot()));
    game.touchMove(overSecondMarker(scene));
    game.touchEnd(overSecondMarker(scene));
}

// The pour and the four handles, each tapped once its hint has armed it, up
// to the second arrow, slid in and armed.
inline void playMachineTwo(GameDriver& game, FeulMakingPlat* scene) {
    pourPot(game, scene);
    game.stepSeconds(2.1f + 1.05f);
    game.tapNode(scene->handle(1));
    game.stepSeconds(4.45f + 1.05f);
    game.tapNode(scene->handle(2));
    game.stepSeconds(1.5f + 1.05f);
    game.tapNode(scene->handle(3));
    game.stepSeconds(1.5f + 1.05f);
    game.tapNode(scene->handle(4));
    game.stepSeconds(1.5f + 2.05f);
}

// The machine room's four controls, up to the arrow, slid in and armed.
inline void playMachineRoom(GameDriver& game, FeulMakingPlat_2* scene) {
    game.tapNode(scene->handleA());
    game.stepSeconds(1 + 1.05f);
    game.tapNode(scene->motorA());
    game.stepSeconds(0.5f + 1.05f);
    game.tapNode(scene->motorB());
    game.stepSeconds(0.5f + 1.05f);
    game.tapNode(scene->handleB());
    game.stepSeconds(1 + 2.05f);
}

// The arrow, and the run's first bottle riding to the pipe.
inline void startRun(GameDriver& game, FeulMakingPlat_2* scene) {
    tapArrow(game, scene->nextArrow());
    game.stepSeconds(6.6f);
}

// One bottle under the pipe: open, wait for the step, close; the next
// bottle (or none) has arrived when this returns.
inline void serveBottle(GameDriver& game, engine::Sprite* pipeHandle, float filling) {
    game.tapNode(pipeHandle);
    game.stepSeconds(filling + 1.05f);
    game.tapNode(pipeHandle);
    game.stepSeconds(5.31f + 0.05f);
}

// --- the player that finishes the level from any state

inline plant_play::Next shredderNext(FeulMakingPlat* scene) {
    using namespace plant_play;
    if (std::optional<Next> intro = introNext(scene)) return *intro;
    const Shredder& shredder = scene->shredder();
    if (std::optional<Next> n = shredder_play::next(shredder)) return *n;
    const std::string state = "fuel plant phase " + std::to_string(scene->phase()) + ", piece " +
                              std::to_string(scene->heldPiece()) + " held";
    // The arrow that grows the processing machine in, and the one that leaves it.
    if (!scene->machineTwoIn() || scene->phase() == FeulMakingPlat::kDone)
        return arrowIn(shredder.nextArrow()) ? tapping(state, shredder.nextArrow()) : waiting(state);
    if (scene->heldPiece() == FeulMakingPlat::kHoldsPot) return heldWithoutAFinger(state, "the pot");
    if (scene->phase() == FeulMakingPlat::kPour && armed(scene->pot()))
        return chore(state, [scene](GameDriver& g) { pourPot(g, scene); });
    for (int n = 1; n <= FeulMakingPlat::kHandles; ++n)
        if (armed(scene->handle(n))) return tapping(state, scene->handle(n));
    return waiting(state);
}

inline plant_play::Next bottlingNext(GameDriver& game, FeulMakingPlat_2* scene) {
    using namespace plant_play;
    const std::string state = "bottling step " + std::to_string(scene->step()) +
                              (scene->bottleWaiting() ? ", a bottle waits" : ", the conveyor runs");
    if (scene->step() == FeulMakingPlat_2::kLastRide)
        return endOf(game, scene->bottleWaiting() && !scene->isScheduled("StopRolling"), state);
    for (engine::Sprite* control : {scene->handleA(), scene->handleB(), scene->motorA(), scene->motorB(),
                                    scene->pipeHandleA(), scene->pipeHandleB()})
        if (armed(control)) return tapping(state, control);
    return arrowIn(scene->nextArrow()) ? tapping(state, scene->nextArrow()) : waiting(state);
}

// The part of map level 8 that plays: 1 once the processing machine or the
// bottling line has grown in, else 0.
inline int part(GameDriver& game) {
    if (const FeulMakingPlat* shredder = shredderScene(game))
        return shredder->machineTwoLayer()->getScale() > 0 ? 1 : 0;
    const FeulMakingPlat_2* bottling = bottlingScene(game);
    return bottling && bottling->conveyorLayer()->getScale() > 0 ? 1 : 0;
}

// One move of map level 8, in whichever of its scenes runs.
inline bool move(GameDriver& game) {
    return plant_play::playNext(game, [](GameDriver& g) {
        if (FeulMakingPlat* shredder = shredderScene(g)) return shredderNext(shredder);
        if (FeulMakingPlat_2* bottling = bottlingScene(g)) return bottlingNext(g, bottling);
        return plant_play::waiting("no fuel scene");
    });
}

}  // namespace fuel_play

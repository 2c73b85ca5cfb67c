#pragma once
#include <gtest/gtest.h>

#include "Classes/levels/plants/BaggingLine.h"
#include "Classes/levels/plants/CompostMakingPlant.h"
#include "Classes/levels/plants/CompostMakingPlant2.h"
#include "engine/scene/Sprite.h"
#include "tests/game/BaggingLinePlay.h"
#include "tests/game/LevelMapTest.h"
#include "tests/game/PlantPlay.h"

// Plays the compost plant's chores the way a finger would, one helper per
// chore, so the tests read as the level does.
namespace compost_play {

using testing_support::GameDriver;

inline CompostMakingPlant* machineScene(GameDriver& game) {
    return dynamic_cast<CompostMakingPlant*>(level_map::runningLayer(game));
}
inline CompostMakingPlant2* lineScene(GameDriver& game) {
    return dynamic_cast<CompostMakingPlant2*>(level_map::runningLayer(game));
}

// The map, at the scroll that shows the compost site, and a tap on it.
inline CompostMakingPlant* openFromMap(GameDriver& game) {
    return plant_play::openFromMap<CompostMakingPlant>(game, 6);
}

using plant_play::openDirectly;

// --- the machine scene

// Skips the facts and waits until the key's thumb may be taken.
inline void skipIntro(GameDriver& game, CompostMakingPlant* scene) {
    game.stepSeconds(0.5f);
    game.tapNode(scene->intro()->SkipButton());
    game.stepSeconds(0.4f + 1.2f + 0.15f);
}

inline engine::Sprite* thumb(CompostMakingPlant* scene, int tool) { return scene->tray().tool(tool).thumb; }

// Where the finger holds the key so that its tip meets the keyhole ring.
inline engine::Vec2 keyAtLock(CompostMakingPlant* scene) {
    return scene->dropMarker()->getPosition() - engine::Vec2(50, 20);
}

inline void putKeyIn(GameDriver& game, CompostMakingPlant* scene) {
    game.touchBegin(GameDriver::centreOf(thumb(scene, CompostMakingPlant::kKey)));
    game.touchMove(keyAtLock(scene));
    game.touchEnd(keyAtLock(scene));
}

// Drags a bucket from its thumb onto the filling ring: it starts to pour.
inline void dropBucket(GameDriver& game, CompostMakingPlant* scene, int tool) {
    const engine::Vec2 ring = scene->dropMarker()->getPosition();
    game.touchBegin(GameDriver::centreOf(thumb(scene, tool)));
    game.touchMove(ring);
    game.touchEnd(ring);
}

// The key in the lock and the mud bucket pouring.
inline void startMud(GameDriver& game, CompostMakingPlant* scene) {
    skipIntro(game, scene);
    putKeyIn(game, scene);
    game.stepSeconds(0.15f);
    dropBucket(game, scene, CompostMakingPlant::kMudBucket);
}

// The same, waiting for the pour to end and the next thumb to be ready.
inline void pourBucket(GameDriver& game, CompostMakingPlant* scene, int tool) {
    dropBucket(game, scene, tool);
    game.stepSeconds(3.5f + 0.15f);
}

// Every chore of the machine scene, up to the arrow's tap.
inline void playMachine(GameDriver& game, CompostMakingPlant* scene) {
    skipIntro(game, scene);
    putKeyIn(game, scene);
    game.stepSeconds(0.15f);
    for (int tool = CompostMakingPlant::kMudBucket; tool <= CompostMakingPlant::kWasteBucket; ++tool)
        pourBucket(game, scene, tool);
    game.stepSeconds(0.55f);
    game.tapNode(scene->tray().tool(CompostMakingPlant::kKey).tool);
    game.stepSeconds(0.2f + 0.55f);
    game.tapNode(scene->button());
    game.stepSeconds(3.7f + 0.55f);
    game.tapNode(scene->sideDoor());
    game.stepSeconds(0.2f + 2.05f);
    game.tapNode(scene->nextArrow());
}

// --- the composting line

// Its three chores and the arrow, ending as the pan starts.
inline void playCompostingLine(GameDriver& game, CompostMakingPlant2* scene) {
    game.stepSeconds(1.25f);
    game.tapNode(scene->motorSwitch());
    game.stepSeconds(8.35f);
    game.tapNode(scene->stoveSwitch());
    game.stepSeconds(2.05f);
    game.tapNode(scene->pipeHandle());
    game.stepSeconds(3 + 2.05f);
    game.tapNode(scene->nextArrow());
    game.stepSeconds(0.65f);
}

// --- the bagging line

using namespace bagging_play;

// --- the player that finishes the level from any state

inline plant_play::Next machineNext(CompostMakingPlant* scene) {
    using namespace plant_play;
    if (std::optional<Next> intro = introNext(scene)) return *intro;
    const std::string state =
        "machine step " + std::to_string(scene->step()) + ", tool " + std::to_string(scene->heldTool()) + " held";
    if (scene->heldTool() != CompostMakingPlant::kNoTool) return heldWithoutAFinger(state, "a tool");

    const int step = scene->step();
    if (step == CompostMakingPlant::kWaitsForArrow)
        return arrowIn(scene->nextArrow()) ? tapping(state, scene->nextArrow()) : waiting(state);
    if (step >= CompostMakingPlant::kWaitsForKeyOut) {
        for (engine::Sprite* control :
             {scene->tray().tool(CompostMakingPlant::kKey).tool, scene->button(), scene->sideDoor()})
            if (armed(control)) return tapping(state, control);
        return waiting(state);
    }
    // The key (step 0) or the bucket the step waits for: the one thumb armed.
    const int tool = step == CompostMakingPlant::kWaitsForKey ? CompostMakingPlant::kKey : step;
    engine::Sprite* t = thumb(scene, tool);
    if (!armed(t) || t->getScaleX() <= 0) return waiting(state);
    if (tool == CompostMakingPlant::kKey) return chore(state, [scene](GameDriver& g) { putKeyIn(g, scene); });
    return chore(state, [scene, tool](GameDriver& g) { dropBucket(g, scene, tool); });
}

// The bagging line waits off to the right until the arrow's pan starts.
inline bool onBaggingLine(const CompostMakingPlant2* scene) { return scene->packLayer()->getPositionX() <= 1024; }

inline plant_play::Next lineNext(GameDriver& game, CompostMakingPlant2* scene) {
    using namespace plant_play;
    if (!onBaggingLine(scene)) {
        const std::string state = "composting line step " + std::to_string(scene->step());
        for (engine::Sprite* control : {scene->motorSwitch(), scene->stoveSwitch(), scene->pipeHandle()})
            if (armed(control)) return tapping(state, control);
        if (scene->step() == CompostMakingPlant2::kSteamDown && arrowIn(scene->nextArrow()))
            return tapping(state, scene->nextArrow());
        return waiting(state);
    }
    if (scene->packLayer()->getNumberOfRunningActions() > 0) return waiting("the pan to the bagging line");
    return bagging_play::next(game, scene);
}

// The part of map level 6 that plays: 1 on the bagging line, else 0.
inline int part(GameDriver& game) {
    const CompostMakingPlant2* line = lineScene(game);
    return line && onBaggingLine(line) ? 1 : 0;
}

// One move of map level 6, in whichever of its scenes runs.
inline bool move(GameDriver& game) {
    return plant_play::playNext(game, [](GameDriver& g) {
        if (CompostMakingPlant* machine = machineScene(g)) return machineNext(machine);
        if (CompostMakingPlant2* line = lineScene(g)) return lineNext(g, line);
        return plant_play::waiting("no compost scene");
    });
}

}  // namespace compost_play

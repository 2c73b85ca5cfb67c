#pragma once
#include <gtest/gtest.h>

#include "Classes/levels/plants/BaggingLine.h"
#include "engine/scene/Sprite.h"
#include "tests/game/PlantPlay.h"
#include "tests/support/GameDriver.h"

// Plays the bagging line of either plant the way a finger would; a plant's
// scene S offers the line and its hopper handle, fill handle and lever.
namespace bagging_play {

using testing_support::GameDriver;

inline void dragBag(GameDriver& game, const BaggingLine& line, engine::Vec2 to) {
    game.touchBegin(GameDriver::centreOf(line.bagFront()));
    game.touchMove(GameDriver::centreOf(line.bagFront()) + engine::Vec2(5, 0));
    game.touchMove(to);
    game.touchEnd(to);
}

inline void bagToScale(GameDriver& game, const BaggingLine& line) {
    dragBag(game, line, line.values().points.scaleRing);
}

inline void bagToSealer(GameDriver& game, const BaggingLine& line) {
    dragBag(game, line, line.values().points.sealerRing);
}

// One bag from its waiting point to its ride off: on the scale, filled,
// weighed, onto the belt and sealed; it ends at the lever's tap.
template <class S>
void packBag(GameDriver& game, S* scene) {
    const BaggingLine& line = scene->line();
    bagToScale(game, line);
    game.tapNode(scene->fillHandle());
    game.stepSeconds(6.75f);
    game.tapNode(scene->fillHandle());
    game.stepSeconds(1.05f);
    bagToSealer(game, line);
    game.stepSeconds(2.05f);
    game.tapNode(scene->sealerLever());
}

// From the pan to the full hopper, bag 1 waiting.
template <class S>
void fillHopper(GameDriver& game, S* scene) {
    game.stepSeconds(1.25f);
    game.tapNode(scene->hopperHandle());
    game.stepSeconds(2.35f);
}

// From the pan to bag 1 on the scale, filling for `seconds`.
template <class S>
void fillFirstBag(GameDriver& game, S* scene, float seconds) {
    fillHopper(game, scene);
    bagToScale(game, scene->line());
    game.tapNode(scene->fillHandle());
    game.stepSeconds(seconds);
}

// From the pan to the third lever tap.
template <class S>
void playBaggingLine(GameDriver& game, S* scene) {
    fillHopper(game, scene);
    for (int bag = 1; bag <= BaggingLine::kBags; ++bag) {
        SCOPED_TRACE(bag);
        packBag(game, scene);
        if (bag < BaggingLine::kBags) game.stepSeconds(1.7f + 0.85f);
    }
}

inline std::string stateOf(const BaggingLine& line, int step) {
    return "bagging line step " + std::to_string(step) + ", bag " + std::to_string(line.bag()) + ", drag " +
           std::to_string(line.dragMode()) + ", " + std::to_string(line.ticks()) + " ticks";
}

// The next chore of the line, read from what it shows: a bag a cut-off drag
// left in hand goes on to its ring, an armed handle or lever is tapped, an
// armed bag is carried to the scale or, full, to the belt. Finished once the
// third bag is gone, the end has come and the panel is open.
template <class S>
plant_play::Next next(GameDriver& game, S* scene) {
    using namespace plant_play;
    const BaggingLine& line = scene->line();
    const std::string state = stateOf(line, scene->step());
    if (line.dragMode() != BaggingLine::kHoldsNothing) return heldWithoutAFinger(state, "a bag");
    if (scene->step() == BaggingLine::kLineDone) return endOf(game, !scene->isScheduled("ToolComplet"), state);
    for (engine::Sprite* control : {scene->hopperHandle(), scene->fillHandle(), scene->sealerLever()})
        if (armed(control)) return tapping(state, control);
    if (armed(line.bagFront())) {
        const bool full = line.bagFront()->getTag() == BaggingLine::kFilledTag;
        return chore(state, [&line, full](GameDriver& g) { full ? bagToSealer(g, line) : bagToScale(g, line); });
    }
    return waiting(state);
}

}  // namespace bagging_play

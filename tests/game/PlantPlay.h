#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Classes/levels/first_five/FactIntro.h"
#include "Classes/levels/first_five/LevelScene.h"
#include "Classes/levels/first_five/OpacityMark.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Sprite.h"
#include "tests/game/ChorePlayers.h"
#include "tests/game/LevelMapTest.h"
#include "tests/support/GameDriver.h"

// What the plants' play helpers share: opening a scene, from the map or
// directly, what a test asks of the sound and the finger, and the frame of
// the players that finish a plant level from whatever state it is in.
namespace plant_play {

using testing_support::GameDriver;

// The map, at the scroll that shows map level `level`'s site, and a tap on
// it; the level's first scene L when it runs.
template <class L>
L* openFromMap(GameDriver& game, int level) {
    level_map::openMapAt(game, {300, 200});
    const std::optional<engine::Vec2> site =
        level_map::freePoint(game, level, game.findSprite(level_map::kLevels[level].site));
    if (!site) return nullptr;
    level_map::openMapAt(game, level_map::scrollShowing(*site));
    game.tap(level_map::onScreen(game, *site));
    game.stepSeconds(1.05f);
    return dynamic_cast<L*>(level_map::runningLayer(game));
}

template <class L>
L* openDirectly(GameDriver& game) {
    engine::Director::getInstance()->replaceScene(L::createScene());
    game.step();
    return dynamic_cast<L*>(level_map::runningLayer(game));
}

inline bool sounding(GameDriver& game, const std::string& file) {
    for (unsigned id : game.audio()->playingEffects())
        if (game.audio()->fileOf(id) == file) return true;
    return false;
}

// A finger can reach `p` comfortably: at least 30 points inside the window.
inline bool wellInside(engine::Vec2 p) { return p.x >= 30 && p.x <= 994 && p.y >= 30 && p.y <= 738; }

// --- reading the scene, for the players

inline bool armed(const engine::Node* control) { return Opacity::kMark.IsArmed(control); }

// A next arrow that is armed and has slid in; waiting off the right edge it
// is armed too, but out of reach.
inline bool arrowIn(const engine::Sprite* arrow) { return armed(arrow) && arrow->getPositionX() <= 860; }

// The next thing a finger does in the running scene: a chore to play, a
// wait (nothing can be done until the scene moves on), or nothing at all
// once the level is finished. `state` says what the scene shows, for a
// player that finds no way on.
struct Next {
    std::string state;
    std::function<void(GameDriver&)> play;
    bool finished = false;
};

inline Next waiting(std::string state) { return {std::move(state), {}, false}; }
inline Next finished() { return {"finished", {}, true}; }
inline Next chore(std::string state, std::function<void(GameDriver&)> play) {
    return {std::move(state), std::move(play), false};
}
inline Next tapping(std::string state, const engine::Node* target) {
    return chore(std::move(state), [target](GameDriver& game) { game.tapNode(target); });
}

// A finger held down on `target` and moved onto `to`, then lifted there: it
// picks up what lies under it.
inline void carry(GameDriver& game, const engine::Node* target, engine::Vec2 to) {
    game.touchBegin(GameDriver::centreOf(target));
    game.touchMove(GameDriver::centreOf(target) + engine::Vec2(5, 5));
    game.touchMove(to);
    game.touchEnd(to);
}

// Every move starts with no finger down, and a touch that ends (or is
// cancelled) lets go of what it held: something still held then was lost
// by the scene, which no finger can see, and the player says so.
inline Next heldWithoutAFinger(const std::string& state, const std::string& what) {
    return chore(state,
                 [state, what](GameDriver&) { ADD_FAILURE() << what << " still held with no finger down: " << state; });
}

// The intro of a chain's first scene: skipped once its button is at rest.
inline std::optional<Next> introNext(const LevelScene* scene) {
    const FactIntro* intro = scene->intro();
    if (!intro || intro->handedOver()) return std::nullopt;
    engine::Sprite* skip = intro->SkipButton();
    if (skip->getNumberOfRunningActions() > 0) return waiting("the facts");
    return tapping("the facts", skip);
}

// A wait ends as soon as there is something to do; none of the plants'
// machines or hints takes this long, so a longer one has found no way on.
constexpr float kPatience = 30;

// One move of a plant level: the chore `next` names, or a wait until there
// is one. False, having done nothing, once the level is finished; a wait
// that finds nothing to do fails the test with the state it saw.
template <class NextOf>
bool playNext(GameDriver& game, NextOf next) {
    Next n = next(game);
    if (n.finished) return false;
    if (n.play) {
        n.play(game);
        return true;
    }
    const double started = game.time();
    while (game.time() - started <= kPatience) {
        game.step();
        n = next(game);
        if (n.finished || n.play) return true;
    }
    ADD_FAILURE() << "no way on after " << kPatience << " s of waiting: " << n.state;
    return false;
}

// The last scene of a level once its end has come (`done`): finished with
// its panel open; a panel the child folded again is opened with the gear.
// A panel the child opened before the end does not end the level.
inline Next endOf(GameDriver& game, bool done, const std::string& state) {
    if (!done) return waiting(state);
    if (chore_play::panelOpen(game)) return finished();
    if (const engine::Node* gear = chore_play::panelGear(game)) return tapping("the panel, folded at the end", gear);
    return waiting("the panel, folded at the end and busy");
}

}  // namespace plant_play

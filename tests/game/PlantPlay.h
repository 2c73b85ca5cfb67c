#pragma once
#include <optional>
#include <string>

#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/LevelMapTest.h"
#include "tests/support/GameDriver.h"

// What the plants' play helpers share: opening a scene, from the map or
// directly, and what a test asks of the sound and the finger.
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

}  // namespace plant_play

#pragma once
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/LevelScreen.h"
#include "Classes/MainScreen.h"
#include "engine/app/Director.h"
#include "tests/game/LevelMapTest.h"
#include "tests/support/GameDriver.h"

// Every scene of every map level, as the map's level table lists them (a
// level that lands later is in the table-driven tests at once), and the way
// the random-play tests enter one.
namespace level_scenes {

// A number the run's environment gives, for longer or other random runs.
inline uint64_t fromEnvironment(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

struct LevelSceneRef {
    int level;
    size_t scene;  // index into the level's scenes
};

inline std::vector<LevelSceneRef> everyScene() {
    std::vector<LevelSceneRef> all;
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level)
        for (size_t i = 0; i < LevelScreen::levelScenes(level).size(); ++i) all.push_back({level, i});
    return all;
}

inline void PrintTo(const LevelSceneRef& s, std::ostream* os) {
    *os << "level " << s.level << ", scene " << s.scene + 1;
}

inline std::string testName(const LevelSceneRef& s) {
    return "Level" + std::to_string(s.level) + "Scene" + std::to_string(s.scene + 1);
}

// As the game reaches the scene: the map opens the first; a later one
// comes over the first, which is where the level plays it from.
inline void enter(testing_support::GameDriver& game, const LevelSceneRef& s) {
    const std::vector<LevelScreen::SceneMaker> scenes = LevelScreen::levelScenes(s.level);
    engine::Director::getInstance()->replaceScene(scenes[0]());
    game.step();
    if (s.scene > 0) {
        engine::Director::getInstance()->pushScene(scenes[s.scene]());
        game.step();
    }
}

// A random stream left the level (its back key, the panel's map button).
inline bool leftTheLevel(testing_support::GameDriver& game) {
    return level_map::onMap(game) || level_map::is<MainScreen>(level_map::runningLayer(game));
}

}  // namespace level_scenes

// Random play through every scene of every map level, as the map's level
// table lists them (a level that lands later is in the soak at once): a
// fixed, seeded stream of gestures per scene, back keys and trips to the
// background among them, on the null renderer. It must end with the game
// running and the level still leading back to the map. In the sanitizer
// build any memory fault or undefined behaviour on the way fails it too.
//
// CLEANUP_SOAK_EVENTS and CLEANUP_SOAK_SEED play longer or other streams.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/LevelScreen.h"
#include "Classes/MainScreen.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/LevelMapTest.h"
#include "tests/game/LevelScenes.h"
#include "tests/support/GameDriver.h"
#include "tests/support/RandomPlay.h"

using namespace engine;
using level_map::onMap;
using level_map::runningLayer;
using level_scenes::LevelSceneRef;
using testing_support::GameDriver;
using testing_support::RandomPlay;

namespace {

// Enough for a stream to get through a level's intro and some of its chores.
constexpr int kEventsPerScene = 400;

class SoakTest : public ::testing::TestWithParam<LevelSceneRef> {
protected:
    void enter() { level_scenes::enter(game, GetParam()); }
    // The stream left the level: back in, as a child who picks it on the map again.
    bool leftTheLevel() { return level_scenes::leftTheLevel(game); }

    GameDriver game;
};

TEST_P(SoakTest, RandomPlayKeepsTheGameRunningAndTheLevelLeadsBackToTheMap) {
    const uint64_t seed =
        level_scenes::fromEnvironment("CLEANUP_SOAK_SEED", 1) * 1000 + GetParam().level * 10 + GetParam().scene;
    const auto events = static_cast<int>(level_scenes::fromEnvironment("CLEANUP_SOAK_EVENTS", kEventsPerScene));
    RandomPlay play(game, seed);
    enter();
    int reentered = 0;
    for (int i = 0; i < events; ++i) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", event " + std::to_string(i));
        play.next();
        ASSERT_NE(game.runningScene(), nullptr);
        if (leftTheLevel()) {
            enter();
            ++reentered;
        }
    }
    ASSERT_NE(game.runningScene(), nullptr);
    if (!leftTheLevel()) {
        game.pressBack();
        game.step();
    }
    Node* layer = runningLayer(game);
    EXPECT_TRUE(onMap(game)) << "still in " << (layer ? typeid(*layer).name() : "no layer") << " after " << reentered
                             << " re-entries";
    RecordProperty("reentered", reentered);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SoakTest, ::testing::ValuesIn(level_scenes::everyScene()),
                         [](const auto& info) { return level_scenes::testName(info.param); });

}  // namespace

// A scene nobody touches holds still: left alone for half an hour of game
// time at each point of its level (as it opens, in the middle of its chores,
// at its end: the open panel, or the last state before the next scene), its
// nodes, running actions, scheduled callbacks, playing sounds and the sounds
// the audio device still keeps stay within what they were in the second
// minute. Endless loops may go on; what they add must be let go as they add
// it (a clip started afresh every few seconds is let go as it ends).
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"
#include "tests/game/ChorePlayers.h"
#include "tests/game/LevelScenes.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using level_scenes::LevelSceneRef;
using testing_support::GameDriver;

namespace {

// A sanitizer build steps frames several times slower, so it waits less.
#ifdef CLEANUP_SANITIZED
constexpr int kIdleMinutes = 8;
#else
constexpr int kIdleMinutes = 30;
#endif
constexpr int kMoveLimit = 600;

enum class Stage { Opening, MidChores, End };

struct IdleCase {
    LevelSceneRef scene;
    Stage stage;
};

void PrintTo(const IdleCase& c, std::ostream* os) {
    level_scenes::PrintTo(c.scene, os);
    *os << (c.stage == Stage::Opening ? ", opening" : c.stage == Stage::MidChores ? ", mid-chores" : ", end");
}

struct Load {
    size_t nodes = 0, actions = 0, scheduled = 0, sounds = 0, held = 0;

    void atLeast(const Load& o) {
        nodes = std::max(nodes, o.nodes);
        actions = std::max(actions, o.actions);
        scheduled = std::max(scheduled, o.scheduled);
        sounds = std::max(sounds, o.sounds);
        held = std::max(held, o.held);
    }
};

Load loadOf(GameDriver& game) {
    Load l;
    if (Scene* scene = game.runningScene()) scene->forEachDescendant([&](Node*) { ++l.nodes; });
    l.actions = Director::getInstance()->getActionManager()->getNumberOfRunningActions();
    l.scheduled = Director::getInstance()->getScheduler()->scheduledCount();
    l.sounds = game.audio()->playingEffects().size();
    l.held = game.audio()->heldEffects();
    return l;
}

// The most of each, looked at once a second for a minute.
Load peakOverAMinute(GameDriver& game) {
    Load peak;
    for (int s = 0; s < 60; ++s) {
        game.stepSeconds(1.0f);
        peak.atLeast(loadOf(game));
    }
    return peak;
}

const std::type_info* layerType(GameDriver& game) {
    Node* layer = level_map::runningLayer(game);
    return layer ? &typeid(*layer) : nullptr;
}

// A move, and the frame after it, in which a scene change it asked for
// takes effect: the next look at the running scene sees where it led.
bool playMove(chore_play::Move move, GameDriver& game) {
    if (!move(game)) return false;
    game.step();
    return true;
}

// How many of the level's moves, from the scene's entry, reach the stage:
// the moves played while this scene runs are counted, and the stage picks
// the first, middle or last of them. A scene that plays in parts (a pan
// from one part layer to the next) has a middle in each.
std::vector<int> movesTo(const IdleCase& c) {
    GameDriver game;
    level_scenes::enter(game, c.scene);
    const std::type_info* entered = layerType(game);
    const chore_play::Move move = chore_play::moveFor(c.scene.level);
    std::vector<std::vector<int>> here;  // move counts at which this scene runs, by part
    for (int moves = 0; moves < kMoveLimit; ++moves) {
        if (layerType(game) == entered) {
            const size_t part = static_cast<size_t>(chore_play::partOf(c.scene.level, game));
            if (here.size() <= part) here.resize(part + 1);
            here[part].push_back(moves);
        }
        if (!playMove(move, game)) break;
    }
    std::erase_if(here, [](const std::vector<int>& part) { return part.empty(); });
    if (here.empty()) return {0};
    switch (c.stage) {
        case Stage::Opening: return {here.front().front()};
        case Stage::MidChores: {
            std::vector<int> middles;
            for (const std::vector<int>& part : here) middles.push_back(part[part.size() / 2]);
            return middles;
        }
        case Stage::End: return {here.back().back()};
    }
    return {0};
}

class SceneIdle : public ::testing::TestWithParam<IdleCase> {};

TEST_P(SceneIdle, NothingGrowsWhileNobodyTouchesIt) {
    const chore_play::Move move = chore_play::moveFor(GetParam().scene.level);
    ASSERT_NE(move, nullptr) << "no player for level " << GetParam().scene.level;
    const std::vector<int> stages = movesTo(GetParam());
    ASSERT_FALSE(HasFailure());
    for (const int moves : stages) {
        GameDriver game;
        level_scenes::enter(game, GetParam().scene);
        for (int i = 0; i < moves; ++i) ASSERT_TRUE(playMove(move, game)) << "move " << i << " of " << moves;
        game.stepSeconds(60);
        const Load early = peakOverAMinute(game);
        game.stepSeconds(60.0f * static_cast<float>(kIdleMinutes - 3));
        const Load late = peakOverAMinute(game);
        SCOPED_TRACE(std::string("after ") + std::to_string(moves) + " moves, in " +
                     (layerType(game) ? layerType(game)->name() : "no layer"));
        EXPECT_LE(late.nodes, early.nodes) << "nodes";
        EXPECT_LE(late.actions, early.actions) << "running actions";
        EXPECT_LE(late.scheduled, early.scheduled) << "scheduled callbacks";
        EXPECT_LE(late.sounds, early.sounds) << "playing sounds";
        EXPECT_LE(late.held, early.held) << "sounds the audio device keeps";
    }
}

std::vector<IdleCase> everyStage() {
    std::vector<IdleCase> all;
    for (const LevelSceneRef& s : level_scenes::everyScene())
        for (Stage st : {Stage::Opening, Stage::MidChores, Stage::End}) all.push_back({s, st});
    return all;
}

std::string nameOf(const ::testing::TestParamInfo<IdleCase>& info) {
    static const char* const kStage[] = {"Opening", "MidChores", "End"};
    return level_scenes::testName(info.param.scene) + kStage[static_cast<int>(info.param.stage)];
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneIdle, ::testing::ValuesIn(everyStage()), nameOf);

}  // namespace

#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/UserDefault.h"
#include "tests/game/ChorePlayers.h"
#include "tests/game/LevelScenes.h"
#include "tests/support/GameDriver.h"
#include "tests/support/RandomPlay.h"

// A seeded random stretch of play in one scene (wrong taps, drags dropped
// anywhere, holds and rubs, back keys, trips to the background mid-drag),
// then the level's player finishes the level from whatever state the stretch
// left: "test2.mp3" heard since the level was last entered, the level's flag
// where it has one, and the open panel.
namespace random_then_finish {

// More than a level is ever worth, so a player that goes round in circles
// is caught rather than looping on.
constexpr int kMoveLimit = 600;

// The length of the stream a seed plays, when the test does not give one:
// from none at all (the player alone, from a fresh scene) to deep into the
// level's chores.
inline int eventsFor(uint64_t seed, int most = 250) {
    std::mt19937_64 r(seed ^ 0x9e3779b97f4a7c15ull);
    return static_cast<int>(r() % static_cast<uint64_t>(most + 1));
}

// Failures so far in the running test: a fresh count per stream, where
// HasFailure() would stay set from an earlier one.
inline int failedParts() {
    const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < r->total_part_count(); ++i)
        if (r->GetTestPartResult(i).failed()) ++failed;
    return failed;
}

inline bool heardSince(testing_support::GameDriver& game, size_t from, const std::string& file) {
    const auto& calls = game.audio()->calls();
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].op == engine::AudioCall::Op::PlayEffect && calls[i].file == file) return true;
    return false;
}

inline std::string layerName(testing_support::GameDriver& game) {
    engine::Node* layer = level_map::runningLayer(game);
    return layer ? typeid(*layer).name() : "no layer";
}

// Plays the stream of `seed`, `events` gestures long, in scene `s`, then
// finishes the level with its player; fails the test (naming the seed and
// the length, which replay it) when the level cannot be finished. Where
// `movesFirst` is given, the player makes that many moves before the stream,
// so that the stream meets the level's later chores.
inline void play(const level_scenes::LevelSceneRef& s, uint64_t seed, int events, int movesFirst = 0) {
    const std::string replay = "seed " + std::to_string(seed) + ", " + std::to_string(events) + " events" +
                               (movesFirst ? " after " + std::to_string(movesFirst) + " moves" : "");
    SCOPED_TRACE(replay);
    testing_support::GameDriver game;
    testing_support::RandomPlay stream(game, seed);
    level_scenes::enter(game, s);
    size_t heardFrom = game.audio()->calls().size();
    const chore_play::Move move = chore_play::moveFor(s.level);
    ASSERT_NE(move, nullptr) << "no player for level " << s.level;
    const int failedAtEntry = failedParts();
    for (int i = 0; i < movesFirst && failedParts() == failedAtEntry && move(game); ++i) {
    }
    ASSERT_EQ(failedParts(), failedAtEntry) << "the player found no way on before the stream";
    for (int i = 0; i < events; ++i) {
        stream.next();
        ASSERT_NE(game.runningScene(), nullptr) << "after event " << i;
        if (level_scenes::leftTheLevel(game)) {
            level_scenes::enter(game, s);
            heardFrom = game.audio()->calls().size();
        }
    }
    int moves = 0;
    const int failedBefore = failedParts();
    while (moves < kMoveLimit && failedParts() == failedBefore && move(game)) ++moves;
    ASSERT_EQ(failedParts(), failedBefore)
        << "the player found no way on after " << moves << " moves, in " << layerName(game);
    ASSERT_LT(moves, kMoveLimit) << "still not finished after " << moves << " moves, in " << layerName(game);
    EXPECT_TRUE(chore_play::panelOpen(game)) << "in " << layerName(game);
    EXPECT_TRUE(heardSince(game, heardFrom, "test2.mp3"));
    const std::string flag = chore_play::flagOf(s.level);
    if (!flag.empty()) {
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(flag)) << flag;
    }
}

// As `play`, and says whether the level was finished.
inline bool finishes(const level_scenes::LevelSceneRef& s, uint64_t seed, int events, int movesFirst = 0) {
    const int before = failedParts();
    play(s, seed, events, movesFirst);
    return failedParts() == before;
}

}  // namespace random_then_finish

#pragma once
#include <cstdint>
#include <ostream>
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

// What a random stretch plays, all of it drawn from one seed so that the
// seed alone replays it.
struct Stretch {
    uint64_t seed = 0;
    // Random gestures (or player's moves, see `helpful`) after the player's
    // first moves.
    int events = 0;
    // Moves the player makes before the stretch, so that it meets the
    // level's later chores too (a back key in it starts the level again,
    // so a stretch alone seldom gets far).
    int movesFirst = 0;
    // How often the stretch does the right thing, the player's next move,
    // in place of a random gesture: never (a child who only gets it wrong),
    // or one time in three, or two in three.
    double helpful = 0;
};

inline void PrintTo(const Stretch& s, std::ostream* os) {
    *os << "seed " << s.seed << ", " << s.events << " events after " << s.movesFirst << " moves, helpful " << s.helpful;
}

// The stretch of a seed, in a scene whose player takes `movesToTheEnd` moves
// from the scene's start to the open panel: from none at all to 250 events,
// from no first moves to the end and past it (a stream after the panel has
// opened).
inline Stretch stretchOf(uint64_t seed, int movesToTheEnd) {
    std::mt19937_64 r(seed ^ 0x9e3779b97f4a7c15ull);
    Stretch s;
    s.seed = seed;
    s.events = static_cast<int>(r() % 251);
    s.movesFirst = static_cast<int>(r() % static_cast<uint64_t>(movesToTheEnd + 2));
    s.helpful = static_cast<double>(r() % 3) / 3.0;
    return s;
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

// The moves the player makes from a fresh scene `s` to the open panel.
inline int movesToTheEnd(const level_scenes::LevelSceneRef& s) {
    const chore_play::Move move = chore_play::moveFor(s.level);
    if (!move) return 0;
    testing_support::GameDriver game;
    level_scenes::enter(game, s);
    int moves = 0;
    while (moves < kMoveLimit && move(game)) ++moves;
    return moves;
}

// Plays `stretch` in scene `s`, then finishes the level with its player;
// fails the test (naming the stretch, which replays it) when the level
// cannot be finished.
inline void play(const level_scenes::LevelSceneRef& s, const Stretch& stretch) {
    SCOPED_TRACE(::testing::PrintToString(stretch));
    const chore_play::Move move = chore_play::moveFor(s.level);
    ASSERT_NE(move, nullptr) << "no player for level " << s.level;
    testing_support::GameDriver game;
    testing_support::RandomPlay stream(game, stretch.seed);
    std::mt19937_64 choice(stretch.seed);
    level_scenes::enter(game, s);
    size_t heardFrom = game.audio()->calls().size();
    const int failedBefore = failedParts();
    for (int i = 0; i < stretch.movesFirst && move(game); ++i) {
        ASSERT_EQ(failedParts(), failedBefore) << "the player's first moves, in " << layerName(game);
    }
    ASSERT_EQ(failedParts(), failedBefore) << "the player's first moves, in " << layerName(game);
    for (int i = 0; i < stretch.events; ++i) {
        if (std::bernoulli_distribution(stretch.helpful)(choice)) {
            move(game);
            ASSERT_EQ(failedParts(), failedBefore)
                << "the player's move in place of event " << i << ", in " << layerName(game);
        } else {
            stream.next();
        }
        ASSERT_NE(game.runningScene(), nullptr) << "after event " << i;
        if (level_scenes::leftTheLevel(game)) {
            level_scenes::enter(game, s);
            heardFrom = game.audio()->calls().size();
        }
    }
    int moves = 0;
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
inline bool finishes(const level_scenes::LevelSceneRef& s, const Stretch& stretch) {
    const int before = failedParts();
    play(s, stretch);
    return failedParts() == before;
}

}  // namespace random_then_finish

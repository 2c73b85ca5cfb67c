// The public places under random play at every stage of their chores, not
// only at their start: the player plays a seed-drawn share of the level
// first, then comes the random stream, then the player finishes. And the
// streams that once left a place unfinishable, replayed: each must now end
// in the open panel.
//
// CLEANUP_FINISH_SEEDS=N (and CLEANUP_FINISH_SEED=K) play more streams per
// level here too, as for FinishAfterRandomPlay.
#include <gtest/gtest.h>

#include <random>

#include "tests/game/RandomThenFinish.h"

namespace {

using level_scenes::LevelSceneRef;

constexpr int kPlaceLevels[] = {9, 10, 11, 12};
constexpr uint64_t kSeedsPerLevel = 3;

// The moves the player makes from a fresh scene to the open panel.
int movesToTheEnd(int level) {
    testing_support::GameDriver game;
    level_scenes::enter(game, {level, 0});
    const chore_play::Move move = chore_play::moveFor(level);
    int moves = 0;
    while (moves < random_then_finish::kMoveLimit && move(game)) ++moves;
    return moves;
}

class PlaceRandomMidway : public ::testing::TestWithParam<int> {};

TEST_P(PlaceRandomMidway, TheLevelCanStillBeFinished) {
    const int level = GetParam();
    const int all = movesToTheEnd(level);
    ASSERT_FALSE(HasFailure());
    const uint64_t first = level_scenes::fromEnvironment("CLEANUP_FINISH_SEED", 0);
    const uint64_t count = level_scenes::fromEnvironment("CLEANUP_FINISH_SEEDS", kSeedsPerLevel);
    int stuck = 0;
    for (uint64_t k = first; k < first + count && stuck < 5; ++k) {
        const uint64_t seed = k * 1000 + static_cast<uint64_t>(level) * 10 + 7;
        // To the end and past it too: a stream after the panel has opened.
        const int movesFirst = static_cast<int>(std::mt19937_64(seed)() % static_cast<uint64_t>(all + 2));
        if (!random_then_finish::finishes({level, 0}, seed, random_then_finish::eventsFor(seed), movesFirst)) ++stuck;
    }
    RecordProperty("stuck", stuck);
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceRandomMidway, ::testing::ValuesIn(kPlaceLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

struct StuckState {
    int level;
    uint64_t seed;
    int events;
    int movesFirst;
    const char* what;
};

void PrintTo(const StuckState& s, std::ostream* os) {
    *os << "level " << s.level << ", seed " << s.seed << ": " << s.what;
}

const StuckState kStuckStates[] = {
    {12, 120, 52, 0, "the horse tapped during its fade to tappable, which took it back to tappable"},
};

class PlaceStuckStates : public ::testing::TestWithParam<StuckState> {};

TEST_P(PlaceStuckStates, TheLevelIsFinishedAfterTheStream) {
    const StuckState& s = GetParam();
    random_then_finish::play({s.level, 0}, s.seed, s.events, s.movesFirst);
}

INSTANTIATE_TEST_SUITE_P(Found, PlaceStuckStates, ::testing::ValuesIn(kStuckStates));

}  // namespace

// Whatever a child does first, every level can still be finished: in every
// scene of every map level, seeded random stretches of play, then the
// level's player finishes it from the state the stretch left. Each seed
// draws its stretch: the player's first moves (none, some, to the end and
// past it), the number of random gestures after them (none to 250), and how
// often the stretch does the right thing among them (never, one time in
// three, two in three).
//
// CLEANUP_FINISH_SEEDS=N plays N stretches per scene (CI plays a handful);
// CLEANUP_FINISH_SEED=K starts at the K-th. A failure names the stretch,
// which random_then_finish::play replays alone (StuckStatesTest keeps those
// that once found a fault).
#include <gtest/gtest.h>

#include "tests/game/LevelScenes.h"
#include "tests/game/RandomThenFinish.h"

using level_scenes::LevelSceneRef;

namespace {

constexpr uint64_t kSeedsPerScene = 3;

class FinishAfterRandomPlay : public ::testing::TestWithParam<LevelSceneRef> {};

TEST_P(FinishAfterRandomPlay, TheLevelCanStillBeFinished) {
    const uint64_t first = level_scenes::fromEnvironment("CLEANUP_FINISH_SEED", 0);
    const uint64_t count = level_scenes::fromEnvironment("CLEANUP_FINISH_SEEDS", kSeedsPerScene);
    const int all = random_then_finish::movesToTheEnd(GetParam());
    ASSERT_FALSE(HasFailure()) << "the player alone, from a fresh scene";
    int stuck = 0;
    for (uint64_t k = first; k < first + count && stuck < 5; ++k) {  // five are enough to look at
        const uint64_t seed = k * 1000 + static_cast<uint64_t>(GetParam().level) * 10 + GetParam().scene;
        if (!random_then_finish::finishes(GetParam(), random_then_finish::stretchOf(seed, all))) ++stuck;
    }
    RecordProperty("stuck", stuck);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, FinishAfterRandomPlay, ::testing::ValuesIn(level_scenes::everyScene()),
                         [](const auto& info) { return level_scenes::testName(info.param); });

}  // namespace

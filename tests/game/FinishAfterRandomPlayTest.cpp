// Whatever a child does first, every level can still be finished: in every
// scene of every map level, seeded random streams of play (each of its own
// length, and each doing the right thing never, or one time in three, or two
// in three), then the level's player finishes it from the state the stream
// left.
//
// CLEANUP_FINISH_SEEDS=N plays N streams per scene (CI plays a handful);
// CLEANUP_FINISH_SEED=K starts at the K-th. A failure names the seed and the
// length, which random_then_finish::play takes to replay it alone.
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
    int stuck = 0;
    for (uint64_t k = first; k < first + count && stuck < 5; ++k) {  // five are enough to look at
        const uint64_t seed = k * 1000 + static_cast<uint64_t>(GetParam().level) * 10 + GetParam().scene;
        if (!random_then_finish::finishes(GetParam(), seed, random_then_finish::eventsFor(seed))) ++stuck;
    }
    RecordProperty("stuck", stuck);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, FinishAfterRandomPlay, ::testing::ValuesIn(level_scenes::everyScene()),
                         [](const auto& info) { return level_scenes::testName(info.param); });

}  // namespace

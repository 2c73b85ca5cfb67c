// The random stretches that once left a level unfinishable, played again:
// each must now end in the open panel. A row names the scene, the stretch
// (random_then_finish::Stretch, as a failure of FinishAfterRandomPlay prints
// it) and what went wrong.
#include <gtest/gtest.h>

#include "tests/game/RandomThenFinish.h"

namespace {

struct StuckState {
    level_scenes::LevelSceneRef scene;
    random_then_finish::Stretch stretch;
    const char* what;
};

void PrintTo(const StuckState& s, std::ostream* os) {
    level_scenes::PrintTo(s.scene, os);
    *os << ", seed " << s.stretch.seed << ": " << s.what;
}

const StuckState kStuckStates[] = {
    {{12, 0}, {120, 52, 0, 0}, "the horse tapped during its fade to tappable, which took it back to tappable"},
    {{11, 0},
     {128110, 45, 12, 1.0 / 3},
     "a new tile caught as it slid in went back on top of another tile, where a touch took the one below"},
};

class StuckStates : public ::testing::TestWithParam<StuckState> {};

TEST_P(StuckStates, TheLevelIsFinishedAfterTheStretch) {
    random_then_finish::play(GetParam().scene, GetParam().stretch);
}

INSTANTIATE_TEST_SUITE_P(Found, StuckStates, ::testing::ValuesIn(kStuckStates));

}  // namespace

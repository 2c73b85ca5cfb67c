// The public places' kit for a level whose tools serve several chores and
// carry a state of their own: a row that shares an earlier row's sprite,
// the level's say in whether the current tool answers, and a release point
// apart from the rest.
#include <gtest/gtest.h>

#include "Classes/levels/first_five/TouchProbe.h"
#include "Classes/levels/places/ToolSlideIn.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/LevelKitStage.h"

using namespace engine;

namespace {

TEST(SharedTool, EachChoreOfOneSpriteHasItsOwnTurnRestAndReleasePoint) {
    LevelKitStage stage;
    ToolSlideIn row;
    TouchProbe probe;
    probe.build(stage.layer, {0, 0});
    using Tool = ToolSlideIn::Tool;
    Sprite* towel = row.add(stage.layer, Tool{.mode = 2,
                                              .picture = "Setting.png",
                                              .waiting = {-300, 150},
                                              .rest = {150, 150},
                                              .arrive = {0, 0},
                                              .leavesTo = {-300, 150},
                                              .leave = {0, 0}});
    ASSERT_EQ(row.share(Tool{.mode = 3,
                             .rest = {400, 200},
                             .letGoAt = Vec2{420, 220},
                             .arrive = {0, 0},
                             .leavesTo = {-300, 200},
                             .leave = {0, 0}},
                        2),
              towel);
    EXPECT_EQ(row.share(Tool{.mode = 4}, 9), nullptr);  // no such row
    bool ready = false;
    row.answers = [&](int mode) { return mode != 3 || ready; };

    row.comeIn(2);
    ASSERT_EQ(row.pick({150, 150}), 2);
    row.release(2);
    row.leave(2);
    EXPECT_EQ(row.stage(2), ToolSlideIn::Stage::Gone);
    EXPECT_EQ(row.stage(3), ToolSlideIn::Stage::Waiting);

    row.comeIn(row.next(2));
    EXPECT_EQ(towel->getPosition(), Vec2(400, 200));
    EXPECT_EQ(row.pick({400, 200}), 0);  // its turn, but the level says not yet
    ready = true;
    ASSERT_EQ(row.pick({400, 200}), 3);
    row.hold(3, {600, 500}, probe);
    EXPECT_EQ(towel->getPosition(), Vec2(600, 500));
    row.release(3);
    EXPECT_EQ(towel->getPosition(), Vec2(420, 220));
    EXPECT_EQ(stage.game.audio()->playCount("tap.mp3"), 2);
}

}  // namespace

#include <gtest/gtest.h>

#include "Classes/MainScreen.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/game/LevelMapTest.h"

using namespace engine;
using namespace level_map;
using testing_support::GameDriver;

namespace {

bool onTitle(GameDriver& game) { return is<MainScreen>(runningLayer(game)); }

// The road a player takes to every level: title, map intro, a drag to bring
// the site to the middle, a tap, the level; back to the map where it was, and
// back to the title for the next one.
TEST(LevelMapPlaythrough, EachLevelOpensFromTheTitleAfterOneAdAndLeadsBackToTheMapWhereItWas) {
    GameDriver game;  // in strict asset mode: a misspelt name fails the playthrough
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(onTitle(game));
        game.stepSeconds(1.0f);
        game.tapNode(game.findSprite("Main_play.png"));
        game.stepSeconds(0.5f);
        ASSERT_TRUE(onMap(game));
        game.stepSeconds(1.5f);
        ASSERT_EQ(mapLayer(game)->getPosition(), Vec2(300, 150));

        const std::optional<Vec2> target = freePoint(game, level, game.findSprite(kLevels[level].site));
        ASSERT_TRUE(target);
        const Vec2 delta = scrollShowing(*target) - mapLayer(game)->getPosition();
        const Vec2 from = Vec2(512, 384) - Vec2(delta.x / 2, delta.y / 2);
        game.drag(from, from + delta);
        const Vec2 saved = mapLayer(game)->getPosition();
        EXPECT_NEAR(saved.distance(scrollShowing(*target)), 0, 1e-2);

        game.tap(onScreen(game, *target));
        game.stepSeconds(1.05f);
        ASSERT_EQ(openedLevel(game), level);
        EXPECT_EQ(game.hostCallCount("showFullAd"), level);

        const size_t heard = game.audio()->calls().size();
        game.pressBack();
        game.step();
        ASSERT_TRUE(onMap(game));
        const std::vector<AudioCall>& calls = game.audio()->calls();
        ASSERT_GE(calls.size(), heard + 2);
        EXPECT_EQ(calls[heard].op, AudioCall::Op::StopAllEffects);
        EXPECT_EQ(calls[heard + 1].op, AudioCall::Op::PlayEffect);
        EXPECT_EQ(calls[heard + 1].file, "tap.mp3");
        EXPECT_EQ(mapLayer(game)->getPosition(), saved);
        EXPECT_EQ(mapLayer(game)->getNumberOfRunningActions(), 0u);
        for (int other = 1; other <= LevelScreen::kLevelCount; ++other)
            EXPECT_EQ(game.findSprite(kLevels[other].sign)->getScaleX(), 1);

        game.pressBack();
        game.step();
    }
    EXPECT_EQ(game.hostCallCount("showFullAd"), LevelScreen::kLevelCount);
}

}  // namespace

/*
 * Checks what start-up, a trip to the background and a repeated init entry leave in the engine's
 * shared objects. Building a GameDriver launches the game with the given window; the tests then
 * read Director, AudioEngine and FileUtils, which start-up has filled in, and push the game on
 * through the driver's steps and callbacks.
 */
#include <gtest/gtest.h>

#include "Classes/Fit.h"
#include "Classes/GameApplication.h"
#include "Classes/Globals.h"
#include "Classes/MainScreen.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "host/LibraryEntry.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

TEST(Launch, DesignSpaceFollowsTheWindowShapeAndTheFitFactorsComeToOne) {
    struct Case {
        Size window;
        Size design;
    };
    // The longer side of the window decides: wide gives 1024 by 768, tall the same turned round,
    // square 1024 by 1024. For 1280 by 720 the design centre (512, 384) must land on pixel (640,
    // 360).
    const Case cases[] = {{{1280, 720}, {1024, 768}}, {{720, 1280}, {768, 1024}}, {{800, 800}, {1024, 1024}}};
    for (const Case& c : cases) {
        GameDriver::Options o;
        o.window = c.window;
        GameDriver game(o);
        Director* d = Director::getInstance();
        View* view = d->getOpenGLView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getTitle(), "SampleProject");
        EXPECT_EQ(view->getFrameSize(), c.window);
        EXPECT_EQ(d->getWinSize(), c.design);
        EXPECT_FLOAT_EQ(FitX(), 1.0f);
        EXPECT_FLOAT_EQ(FitY(), 1.0f);
        // The design centre lands on the middle of the physical window.
        Vec2 px = view->designToPixel(DesignPos(c.design.width / 2, c.design.height / 2));
        EXPECT_NEAR(px.x, c.window.width / 2, 1e-3);
        EXPECT_NEAR(px.y, c.window.height / 2, 1e-3);
    }
}

TEST(Launch, FixesTheEngineStartsTheMusicAndRunsTheTitle) {
    GameDriver game;
    Director* d = Director::getInstance();
    EXPECT_FALSE(d->isDisplayStats());
    EXPECT_FLOAT_EQ(d->getAnimationInterval(), 0.016666668f);
    // Only the writable directory is on the list; packaged files are found without an entry of
    // their own, as the shadowing test shows.
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{game.writablePath()});
    EXPECT_EQ(game.audio()->currentMusic(), "bg.mp3");
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.2f);
    ASSERT_NE(game.runningScene(), nullptr);
    ASSERT_EQ(game.runningScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainScreen*>(game.runningScene()->getChildren()[0]), nullptr);
    // Flags start false, so the title shows both "on" pictures.
    EXPECT_NE(game.findSprite("Soundon.png"), nullptr);
    EXPECT_NE(game.findSprite("Musicon.png"), nullptr);
}

TEST(Launch, FileInTheWritableDirectoryShadowsThePackagedOne) {
    GameDriver game;
    const std::string packaged = FileUtils::getInstance()->fullPathForFilename("tap.mp3");
    ASSERT_FALSE(packaged.empty());
    // A match at position 0 would mean that the path begins with the writable directory; npos
    // rules that out, so the packaged file is the one found.
    EXPECT_EQ(packaged.rfind(game.writablePath(), 0), std::string::npos);
    // An empty file is enough, because the lookup goes by name. The same name was resolved a
    // moment ago, so the second answer also shows that the first is not kept for good.
    std::FILE* f = std::fopen((game.writablePath() + "tap.mp3").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename("tap.mp3"), game.writablePath() + "tap.mp3");
}

TEST(Launch, BackgroundStopsTheLoopMusicAndEffectsAndForegroundResumesThemWithoutRestarting) {
    GameDriver game;
    const unsigned loop = AudioEngine::getInstance()->playEffect("tap.mp3", true);
    ASSERT_NE(loop, 0u);
    game.step(10);
    const uint64_t frames = Director::getInstance()->getTotalFrames();

    game.enterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(game.audio()->isMusicPaused());
    EXPECT_TRUE(game.audio()->isPaused(loop));
    // Steps asked for in the background must not count as frames; the total stays where it was
    // before the game left the foreground.
    game.step(30);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames);

    game.enterForeground();
    game.step();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(game.audio()->isMusicPaused());
    EXPECT_TRUE(game.audio()->isPlaying(loop));
    // Resumed, not restarted.
    EXPECT_EQ(game.audio()->callsOf(AudioCall::Op::PlayMusic).size(), 1u);
}

TEST(Launch, ASecondInitEntryLeavesTheEngineWithALiveApplication) {
    GameDriver game;
    // This pointer is only compared later, not followed, as the second init puts another object in
    // its place.
    Application* first = Application::getInstance();
    game_library_init(nullptr);
    Application* second = Application::getInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The survivor answers its callbacks.
    second->applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    second->applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
}

}  // namespace

/*
 * Plays the title screen through taps, key presses and frame steps, and checks pictures, volumes,
 * sounds, animations and the change to the map. The driver boots the game to this screen before a
 * fixture test's body runs. Tests find a node by its starting picture and keep the pointer, since
 * a lookup by the old name would miss once the picture changes. A tap or key press itself takes
 * two frames, which count towards the timings.
 */
#include <gtest/gtest.h>

#include "Classes/Globals.h"
#include "Classes/LevelScreen.h"
#include "Classes/MainScreen.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "tests/support/GameDriver.h"

using namespace engine;
using testing_support::GameDriver;

namespace {

// The map counts as showing when the scene's first child is a LevelScreen. No scene, or one
// without children, gives false.
bool onMap(GameDriver& game) {
    Scene* s = game.runningScene();
    return s && s->getChildrenCount() > 0 && dynamic_cast<LevelScreen*>(s->getChildren()[0]);
}

// An empty track gives an empty name, so a wrong state fails an expectation instead of
// dereferencing null.
std::string track0(SkeletonAnimation* skeleton) {
    TrackEntry* e = skeleton->getCurrent(0);
    return e ? e->getAnimationName() : "";
}

struct TitleScreen : ::testing::Test {
    GameDriver game;
    // Declared after the driver, whose constructor sets the engine up, so the pointer is fetched
    // from the run under test.
    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(TitleScreen, SoundAndMusicTogglesFlipFlagsPicturesAndVolumesButNotWhilePulsing) {
    Sprite* sound = game.findSprite("Soundon.png");
    Sprite* music = game.findSprite("Musicon.png");
    ASSERT_TRUE(sound && music);

    game.tapNode(sound);
    // True means muted, as the picture and the volume of 0 below show.
    EXPECT_TRUE(isSoundOnOff);
    EXPECT_EQ(sound->getTexture()->getName(), "Soundoff.png");
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    game.tapNode(sound);  // still pulsing: not a toggle
    EXPECT_TRUE(isSoundOnOff);
    game.stepSeconds(0.4f);
    game.tapNode(sound);
    EXPECT_FALSE(isSoundOnOff);
    EXPECT_EQ(sound->getTexture()->getName(), "Soundon.png");
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);

    game.tapNode(music);
    EXPECT_TRUE(isMusicOnOff);
    EXPECT_EQ(music->getTexture()->getName(), "Musicoff.png");
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    game.stepSeconds(0.4f);
    game.tapNode(music);
    EXPECT_FALSE(isMusicOnOff);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.2f);  // back to 0.2, not 1
    EXPECT_EQ(game.audio()->currentMusic(), "bg.mp3");         // the track kept running
}

TEST_F(TitleScreen, PlayIsDeadBeforeItPopsInThenHandsOverToTheMapOnceAfterPointFourSeconds) {
    Sprite* play = game.findSprite("Main_play.png");
    ASSERT_NE(play, nullptr);
    // Taken while the button is still at scale 0; the centre of its empty box is reused once it
    // has popped in.
    const Vec2 at = GameDriver::centreOf(play);
    game.tap(at);  // scale 0: its box has no area
    EXPECT_EQ(game.findSprite("Main_bg.png")->getOpacity(), 255);

    game.stepSeconds(1.0f);
    const int taps = game.audio()->playCount("tap.mp3");
    game.tap(at);
    // An opacity of 254 on the background is the mark that the tap was accepted; the 255 above
    // showed that the early tap was not.
    EXPECT_EQ(game.findSprite("Main_bg.png")->getOpacity(), 254);
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    game.tap(at);  // not even claimed now
    EXPECT_EQ(game.audio()->playCount("tap.mp3"), taps + 1);
    // The two taps took 4 frames and this adds 18: at most 22 frames, about 0.37 s, since Play was
    // accepted, so the map is not due yet. The next 12 bring it to about 0.57 s, past 0.4.
    game.stepSeconds(0.3f);
    EXPECT_FALSE(onMap(game));
    game.stepSeconds(0.2f);
    EXPECT_TRUE(onMap(game));
    // One scene on the stack means the title was replaced, not left underneath.
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
}

TEST_F(TitleScreen, TitleTapPlaysTapThenIdleAfterItsCooldown) {
    SkeletonAnimation* title = game.findSkeleton("Title_Tarnwick.json");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(track0(title), "Entry");
    game.stepSeconds(0.5f);
    const Vec2 at = title->getParent()->convertToWorldSpace(title->getPosition());
    game.clearLog();
    game.tap(at);
    EXPECT_TRUE(game.logged("tital"));
    EXPECT_EQ(track0(title), "Tap");
    // The pending return to Idle restarted with the tap.
    game.stepSeconds(1.0f);
    EXPECT_EQ(track0(title), "Tap");
    game.clearLog();
    game.tap(at);  // cooling down
    EXPECT_FALSE(game.logged("tital"));
    // 2 + 60 + 2 + 21 = 85 frames, about 1.42 s after the first tap was queued: the cooldown is
    // over, and the refused tap did not extend it.
    game.stepSeconds(0.35f);
    EXPECT_EQ(track0(title), "Idle");
    game.tap(at);
    EXPECT_TRUE(game.logged("tital"));
}

TEST_F(TitleScreen, BackKeyAsksForTheExitDialogEveryTime) {
    game.pressBack();
    game.pressBack();
    // An exact count: a dialog already asked for does not block the next request.
    EXPECT_EQ(game.hostCallCount("showExitDialog"), 2);
    EXPECT_GE(game.audio()->playCount("tap.mp3"), 2);
}

TEST_F(TitleScreen, DustFliesIntoTheOpeningBinEveryCycle) {
    Sprite* bin = game.findSprite("Main_d_Close.png");
    ASSERT_NE(bin, nullptr);
    game.stepSeconds(0.6f + 0.85f);  // 0.05 s after the piece arrives
    EXPECT_EQ(bin->getTexture()->getName(), "Main_d_Open.png");
    game.stepSeconds(0.2f);
    EXPECT_EQ(bin->getTexture()->getName(), "Main_d_Close.png");
    int inBin = 0;
    for (int k = 1; k <= 8; ++k) {
        Sprite* dust = game.findSprite("MainSreen_dust_" + std::to_string(k) + ".png");
        ASSERT_NE(dust, nullptr);
        // Z order 10 marks a piece as inside the bin; after the first flight exactly one of the
        // eight has it.
        if (dust->getLocalZOrder() == 10) ++inBin;
    }
    EXPECT_EQ(inBin, 1);
}

TEST(TitleScreenMuted, BuildingWhileMutedSilencesAfterTheJingleStarts) {
    GameDriver game;
    // Set after the driver is built, because its constructor resets the globals; its destructor
    // resets them again, so the muting does not reach the next test.
    isSoundOnOff = true;
    isMusicOnOff = true;
    Director::getInstance()->replaceScene(MainScreen::createScene());
    game.step();
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
    // Once from the launch and once from the rebuilt screen: the jingle is started even when
    // muted, and the volume does the silencing.
    EXPECT_EQ(game.audio()->playCount("Tarnwick.mp3"), 2);
    EXPECT_NE(game.findSprite("Soundoff.png"), nullptr);
    EXPECT_NE(game.findSprite("Musicoff.png"), nullptr);
    EXPECT_FALSE(isMainScreen);
}

}  // namespace

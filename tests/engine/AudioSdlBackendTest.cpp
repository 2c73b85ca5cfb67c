/*
 * Runs the SDL_mixer backend directly, without the engine in front, so the tests choose the effect
 * ids themselves and pass both a name and a full path. The driver is picked through environment
 * variables, which must be set before a backend is constructed. Results are read from the backend,
 * from SDL's own state and from the captured log. The cases cover the mapping of ids to mixer
 * channels, volume, music and devices that fail to open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

const std::string kTone = CLEANUP_TEST_DATA "/audio/tone_half_second.mp3";
const std::string kBroken = CLEANUP_TEST_DATA "/audio/not_audio.mp3";
// Loops at full gain, so an effect cannot end by itself between two checks.
const EffectParams kLoop{true, 1.0f, 0.0f, 1.0f};

// Keeps SDL on its silent driver, so the tests need no sound card, and
// captures the log.
struct SdlAudioFixture : ::testing::Test {
    std::vector<std::string> lines;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setLogToStderr(false);
        // The hook writes into this fixture, so TearDown has to remove it before the fixture goes
        // away.
        setLogHook([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        setLogHook({});
        setLogToStderr(true);
        // Some tests choose another driver; this puts the silent one back for whatever runs next.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

TEST_F(SdlAudioFixture, StaleIdDoesNotStopTheEffectThatReusedItsChannel) {
    SdlAudioBackend audio(1);
    ASSERT_TRUE(audio.isOpen());
    ASSERT_TRUE(audio.playEffect(1, "a", kTone, kLoop));
    audio.stopEffect(1);
    ASSERT_TRUE(audio.playEffect(2, "b", kTone, kLoop));  // the one channel again
    // Id 1 once had the channel that id 2 now holds, so a stop that trusted the old channel number
    // would silence the wrong effect.
    audio.stopEffect(1);
    audio.stopEffect(0);
    audio.stopEffect(99);
    EXPECT_TRUE(audio.isEffectPlaying(2));
    audio.stopEffect(2);
    EXPECT_FALSE(audio.isEffectPlaying(2));
}

TEST_F(SdlAudioFixture, ChannelsGrowSoNoEffectIsDropped) {
    SdlAudioBackend audio(2);
    ASSERT_TRUE(audio.isOpen());
    // Nine loops on two channels: none ends to make room, so the backend must add channels.
    for (unsigned id = 1; id <= 9; ++id) ASSERT_TRUE(audio.playEffect(id, "loop", kTone, kLoop)) << id;
    EXPECT_GE(audio.channelCount(), 9);
    for (unsigned id = 1; id <= 9; ++id) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
}

TEST_F(SdlAudioFixture, PauseAllAndResumeAllKeepTheEffects) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.playEffect(1, "loop", kTone, kLoop));
    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(1));
    // A paused effect keeps its channel: a new one must not take it over.
    ASSERT_TRUE(audio.playEffect(2, "loop", kTone, kLoop));
    // Also reaches effect 2, which was started after the pause and must simply go on.
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(1));
    EXPECT_TRUE(audio.isEffectPlaying(2));
}

TEST_F(SdlAudioFixture, EffectsVolumeAppliesToAnEffectAlreadyPlaying) {
    SdlAudioBackend audio(1);
    ASSERT_TRUE(audio.playEffect(1, "loop", kTone, EffectParams{true, 1.0f, 0.0f, 0.5f}));
    // A volume of -1 only asks for the current value. With a single channel the effect must be on
    // channel 0; gain 0.5 of SDL_mixer's maximum 128 gives 64, and halving the effects volume
    // below gives 32.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    audio.setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4) << "gain 0.5 of volume 0.5";
    audio.setEffectsVolume(0.0f);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
}

TEST_F(SdlAudioFixture, MusicPlaysPausesAndResumes) {
    SdlAudioBackend audio;
    audio.playMusic("bg", kTone, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SdlAudioFixture, UndecodableFileIsRefusedAndLogged) {
    SdlAudioBackend audio;
    EXPECT_FALSE(audio.playEffect(1, "not_audio.mp3", kBroken, kLoop));
    audio.playMusic("not_audio.mp3", kBroken, true);
    EXPECT_FALSE(audio.isMusicPlaying());
    int mentions = 0;
    for (const auto& l : lines) mentions += l.find("not_audio.mp3") != std::string::npos ? 1 : 0;
    // One line for the refused effect and one for the refused music.
    EXPECT_EQ(mentions, 2);
}

TEST_F(SdlAudioFixture, ADeviceThatCannotOpenLeavesTheNextBackendFreeToOpenOne) {
    // SDL's audio starts, but its device cannot: the disk driver's file has no folder.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/no-such-folder/out.raw", 1);
    {
        // The inner scope destroys this backend before SDL's audio state is checked below.
        SdlAudioBackend failing;
        EXPECT_FALSE(failing.isOpen());
        EXPECT_FALSE(failing.playEffect(1, "tone", kTone, kLoop));
        // Stops the test here if nothing was logged, since back() on an empty vector is undefined.
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("cannot open the audio device"), std::string::npos) << lines.back();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio ends with the backend that started it";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend next;
    ASSERT_TRUE(next.isOpen());
    EXPECT_TRUE(next.playEffect(1, "tone", kTone, kLoop));
    EXPECT_TRUE(next.isEffectPlaying(1));
}

TEST_F(SdlAudioFixture, WithoutAnAudioDeviceEverythingIsHarmless) {
    // SDL knows no driver of this name, so its audio does not even start, unlike the disk case
    // above.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioBackend audio;
    EXPECT_FALSE(audio.isOpen());
    EXPECT_FALSE(audio.playEffect(1, "tone", kTone, kLoop));
    // These calls have no result to compare; the test passes if each returns normally without a
    // device.
    audio.playMusic("bg", kTone, true);
    audio.setMusicVolume(0.5f);
    audio.setEffectsVolume(0.5f);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.preloadEffect("tone", kTone);
    audio.unloadEffect("tone", kTone);
    audio.stopEffect(1);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isMusicPlaying());
    ASSERT_FALSE(lines.empty());
    // The first line must name the missing device, ahead of anything the later calls may log.
    EXPECT_NE(lines.front().find("no audio device"), std::string::npos) << lines.front();
}

}  // namespace

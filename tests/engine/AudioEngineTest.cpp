/*
 * Drives the shared AudioEngine instance against a backend that records calls and works out what
 * is still sounding from the test's frame clock. A test plays through the engine, moves time with
 * the driver, then reads the outcome from the recorder and from the captured log lines. The id
 * returned by a play links the two sides: the recorder is asked about the same id. A recorder
 * knows only the clip lengths given to it or read from a file, so a test that installs a new one
 * has to point the fixture at it before making clips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
using testing_support::EngineDriver;
using testing_support::ScratchDir;
using Op = AudioCall::Op;

namespace {

constexpr const char* kTone = "tone_half_second.mp3";  // 0.5 s, read from the file

struct AudioEngineFixture : ::testing::Test {
    EngineDriver driver;
    ScratchDir sounds;
    // Borrowed: whoever holds the installed backend owns the recorder, so this must be set again
    // after every swap.
    RecordingAudioBackend* rec = nullptr;
    AudioEngine* audio = AudioEngine::getInstance();

    void SetUp() override {
        // The file lookup is shared by the whole process, so paths left by an earlier test are
        // dropped first.
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setSearchPaths({sounds.path()});
        // The real sound files come from here, while the scratch folder above supplies the
        // placeholders written by clip().
        FileUtils::getInstance()->setResourceRoot(CLEANUP_TEST_DATA "/audio");
        rec = driver.audio();
    }
    void TearDown() override { FileUtils::getInstance()->reset(); }
    void install() {
        auto backend = std::make_unique<RecordingAudioBackend>([this] { return driver.time(); });
        // Taken before the move, which leaves the local pointer null.
        rec = backend.get();
        audio->setBackend(std::move(backend));
    }
    // A sound file whose length the test decides.
    std::string clip(const std::string& name, double seconds) {
        // The file has to exist for the engine to find it, but its text is no audio, so the length
        // is told to the current recorder instead.
        sounds.write(name, "placeholder");
        rec->setClipLength(name, seconds);
        return name;
    }
    // Counts matching lines, not matches: a line naming the file twice adds one.
    int logCount(const std::string& part) const {
        int n = 0;
        for (const auto& line : driver.logLines()) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(AudioEngineFixture, EffectIdsAreNeverZeroAndNeverReusedInARun) {
    std::set<unsigned> ids;
    const int plays = 2000;
    for (int i = 0; i < plays; ++i) {
        // Every third play loops, so both kinds draw on the same numbering.
        unsigned id = audio->playEffect(kTone, i % 3 == 0);
        ASSERT_NE(id, 0u) << "play " << i;
        ids.insert(id);
        if (i % 100 == 0) audio->stopAllEffects();
        // Stepping only at every seventh play puts several plays into one frame and others into
        // different frames.
        if (i % 7 == 0) driver.step();
    }
    // A new backend (a host switching devices, a test installing its own)
    // must not start the numbering again.
    install();
    for (int i = 0; i < 100; ++i) ids.insert(audio->playEffect(kTone));
    // The set drops duplicates, so a single reused id would leave 2099 instead of 2100.
    EXPECT_EQ(ids.size(), static_cast<size_t>(plays + 100));
    EXPECT_EQ(ids.count(0u), 0u);
}

TEST_F(AudioEngineFixture, MissingOrUndecodableFileGivesIdZeroAndIsLoggedOnce) {
    EXPECT_EQ(audio->playEffect("no_such_sound.mp3"), 0u);
    EXPECT_EQ(audio->playEffect("no_such_sound.mp3", true), 0u);
    // Two failed plays, one of them looping, still share one log line.
    EXPECT_EQ(logCount("no_such_sound.mp3"), 1);
    EXPECT_TRUE(rec->callsOf(Op::PlayEffect).empty()) << "a missing file never reaches the backend";

    // This file is found but cannot be decoded; the caller sees the same id 0 as for a missing
    // one.
    EXPECT_EQ(audio->playEffect("not_audio.mp3"), 0u);
    EXPECT_EQ(audio->playEffect("not_audio.mp3"), 0u);
    EXPECT_EQ(logCount("not_audio.mp3"), 1);
    EXPECT_TRUE(rec->playingEffects().empty());
}

// No device is opened by the engine itself: until a host installs one, and
// once a run's end has closed it, sounds that are there play silently.
TEST_F(AudioEngineFixture, WithoutAnInstalledDeviceNothingSounds) {
    for (int pass = 0; pass < 2; ++pass) {
        // The recorder is replaced in both passes, so rec must not be used in this test from here
        // on.
        if (pass == 0)
            audio->setBackend(nullptr);
        else
            audio->reset();
        // Neither a null backend nor a reset leaves the engine without one: a silent backend takes
        // the place.
        EXPECT_NE(dynamic_cast<SilentAudioBackend*>(audio->getBackend()), nullptr);
        EXPECT_EQ(audio->playEffect(kTone), 0u);
        audio->playBackgroundMusic(kTone);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
    EXPECT_EQ(logCount(kTone), 0) << "the file is there; only nobody is listening";
}

TEST_F(AudioEngineFixture, ClipLengthIsReadFromTheMp3) {
    unsigned id = audio->playEffect(kTone);
    // No length was set for this clip, so a value here can only have come from the file.
    ASSERT_TRUE(rec->clipLength(kTone).has_value());
    EXPECT_NEAR(*rec->clipLength(kTone), 0.5, 0.002);
    // 0.4 s is short of the 0.5 s clip; the next step makes it 0.6 s, past its end.
    driver.stepSeconds(0.4f);
    EXPECT_TRUE(rec->isPlaying(id));
    driver.stepSeconds(0.2f);
    EXPECT_FALSE(rec->isPlaying(id));
}

TEST_F(AudioEngineFixture, StopOfZeroUnknownEndedOrStoppedIdLeavesOtherEffectsPlaying) {
    std::string shortClip = clip("short.mp3", 0.1);
    unsigned ended = audio->playEffect(shortClip);
    // Looping, so it cannot run out by itself and ends only through the stop below.
    unsigned stopped = audio->playEffect(shortClip, true);
    audio->stopEffect(stopped);
    // Twice the clip's 0.1 s, so the first effect has run out before the loop starts.
    driver.stepSeconds(0.2f);
    unsigned loop = audio->playEffect(shortClip, true);
    ASSERT_FALSE(rec->isPlaying(ended));
    ASSERT_TRUE(rec->isPlaying(loop));

    struct Case {
        const char* what;
        unsigned id;
    };
    for (const Case& c :
         {Case{"zero", 0u}, Case{"unknown", loop + 1000}, Case{"ended", ended}, Case{"already stopped", stopped}}) {
        audio->stopEffect(c.id);
        EXPECT_TRUE(rec->isPlaying(loop)) << c.what;
    }
    // Shows that the loop could be stopped all along, so the checks above did not pass merely
    // because stopping does nothing.
    audio->stopEffect(loop);
    EXPECT_FALSE(rec->isPlaying(loop));
}

TEST_F(AudioEngineFixture, PauseAllFreezesEffectsAndResumeAllGoesOnWhereTheyWere) {
    unsigned loop = audio->playEffect(clip("machine.mp3", 0.3), true);
    unsigned voice = audio->playEffect(clip("voice.mp3", 1.0));
    // Past the 0.3 s loop's first round, and 0.4 s into the 1.0 s voice.
    driver.stepSeconds(0.4f);
    audio->pauseAllEffects();
    EXPECT_TRUE(rec->isPaused(loop));
    EXPECT_TRUE(rec->isPaused(voice));
    EXPECT_TRUE(rec->playingEffects().empty());

    driver.stepSeconds(5.0f);  // a long time in the background
    audio->resumeAllEffects();
    EXPECT_TRUE(rec->isPlaying(loop));
    EXPECT_TRUE(rec->isPlaying(voice)) << "a paused clip does not run out while paused";
    // The voice has now sounded for 0.9 s of its 1.0 s; the 5 s pause does not count.
    driver.stepSeconds(0.5f);
    EXPECT_TRUE(rec->isPlaying(voice));
    driver.stepSeconds(0.2f);
    EXPECT_FALSE(rec->isPlaying(voice)) << "0.4 s before the pause and 0.6 s after it";
    EXPECT_TRUE(rec->isPlaying(loop));
}

TEST_F(AudioEngineFixture, EveryCallIsLoggedWithItsFrameTime) {
    // Moves the clock off its starting point, so a call logged with time zero would not match.
    driver.stepSeconds(1.0f);
    double start = driver.time();
    unsigned id = audio->playEffect(kTone, true, 1.0f, -0.5f, 0.8f);
    driver.stepSeconds(0.5f);
    audio->stopEffect(id);

    auto plays = rec->callsOf(Op::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, kTone);
    EXPECT_EQ(plays[0].id, id);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].pan, -0.5f);
    EXPECT_FLOAT_EQ(plays[0].gain, 0.8f);
    EXPECT_DOUBLE_EQ(plays[0].time, start);
    auto stops = rec->callsOf(Op::StopEffect);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, id);
    // The caller gave only the id, so the backend has to look up the file name itself.
    EXPECT_EQ(stops[0].file, kTone);
    // Time advances in frames, so the half second may be off by up to one.
    EXPECT_NEAR(stops[0].time - start, 0.5, EngineDriver::kFrame);
}

// A clip started afresh every few seconds, as a machine's hum is, for as
// long as a child leaves the game alone: the device holds only what sounds,
// whether or not it keeps a log, and the plays are still counted.
TEST_F(AudioEngineFixture, EndedAndStoppedEffectsAreLetGoAsTheyAreReplaced) {
    for (bool keepsLog : {true, false}) {
        SCOPED_TRACE(keepsLog ? "with the log" : "without a log");
        auto backend = std::make_unique<RecordingAudioBackend>([this] { return driver.time(); }, keepsLog);
        rec = backend.get();
        audio->setBackend(std::move(backend));
        // Made anew in each round, because the length belongs to the recorder just installed.
        const std::string hum = clip("hum.mp3", 10);
        const unsigned first = audio->playEffect(hum);
        unsigned last = first;
        for (int pass = 0; pass < 300; ++pass) {
            // Of the 10 s clip, even passes play 1 s and stop it; odd passes wait 11 s, so it ends
            // without a stop.
            driver.stepSeconds(pass % 2 == 0 ? 1.0f : 11.0f);  // cut short, then run out
            if (pass % 2 == 0) audio->stopEffect(last);
            last = audio->playEffect(hum);
        }
        const unsigned looping = audio->playEffect(hum, true);
        // Only the last pass's play and the looping one remain. The count of 302 below is the
        // first play, 300 replacements and the loop.
        EXPECT_EQ(rec->heldEffects(), 2u);
        EXPECT_EQ(rec->playCount(hum), 302);
        EXPECT_EQ(rec->fileOf(last), hum);
        EXPECT_EQ(rec->fileOf(first), keepsLog ? hum : "") << "known from the log alone";
        EXPECT_EQ(rec->calls().empty(), !keepsLog);

        audio->stopEffect(looping);
        // A stopped effect is let go at once, without waiting for another play.
        EXPECT_EQ(rec->heldEffects(), 1u);
        audio->stopAllEffects();
        EXPECT_EQ(rec->heldEffects(), 0u);
        EXPECT_TRUE(rec->playingEffects().empty());
    }
}

TEST_F(AudioEngineFixture, MusicPlaysPausesResumesAndStops) {
    audio->playBackgroundMusic(kTone, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    driver.stepSeconds(2.0f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a looping track outlasts its clip";
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A paused track also reports as not playing, so this tells a pause from a stop.
    EXPECT_TRUE(rec->isMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_EQ(rec->currentMusic(), kTone);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic(kTone, false);
    driver.stepSeconds(0.6f);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "a track played once ends with its clip";
}

TEST_F(AudioEngineFixture, MissingMusicIsLoggedAndSilencesTheOldTrack) {
    audio->playBackgroundMusic(kTone, true);
    audio->playBackgroundMusic("no_such_tune.mp3", true);
    // The failed play ends the looping track too, rather than leaving the old music running.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(logCount("no_such_tune.mp3"), 1);
}

TEST_F(AudioEngineFixture, VolumesAreClampedAndCarryOverToANewBackend) {
    struct Case {
        float in, out;
    };
    // NaN compares false with every number, so a clamp built from plain comparisons could let it
    // through; it has to come out as 0.
    for (Case c : {Case{0.2f, 0.2f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{std::nanf(""), 0.0f}}) {
        audio->setBackgroundMusicVolume(c.in);
        audio->setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(rec->musicVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(rec->effectsVolume(), c.out) << c.in;
    }
    // Two different values, so music and effects volumes handed over the wrong way round would
    // show.
    audio->setBackgroundMusicVolume(0.2f);
    audio->setEffectsVolume(0.0f);
    // The new recorder gets no volume from the test, so what it reports was passed on by the
    // engine.
    install();
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(rec->effectsVolume(), 0.0f);
}

TEST_F(AudioEngineFixture, UnloadEndsTheEffectsOfThatFileOnly) {
    std::string a = clip("a.mp3", 10);
    std::string b = clip("b.mp3", 10);
    audio->preloadEffect(a);
    unsigned ia = audio->playEffect(a);
    // Same length and start as the first, so only the unload can make the two differ.
    unsigned ib = audio->playEffect(b);
    audio->unloadEffect(a);
    EXPECT_FALSE(rec->isPlaying(ia));
    EXPECT_TRUE(rec->isPlaying(ib));
    EXPECT_NE(audio->playEffect(a), 0u) << "an unloaded effect can be played again";
}

}  // namespace

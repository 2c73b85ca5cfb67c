/*
 * Checks that the tracing backend writes one line per audio call, prefixed with the current frame,
 * and still passes calls on to the backend it wraps. A recording backend sits inside, so the test
 * compares the trace file and the calls that came through.
 */
#include "desktop/TracingAudioBackend.h"

#include <gtest/gtest.h>

#include <fstream>

#include "desktop/Trace.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/support/ScratchDir.h"

using desktop::Trace;
using desktop::TracingAudioBackend;
using engine::AudioCall;

namespace {

TEST(TracingAudioBackendTest, WritesEverySoundStartedOrStoppedAndStillPlaysIt) {
    testing_support::ScratchDir dir;
    Trace trace;
    std::string error;
    ASSERT_TRUE(trace.open(dir.file("trace.txt"), error)) << error;
    auto inner = std::make_unique<engine::RecordingAudioBackend>([] { return 0.0; });
    // Taken before the move below; the pointer stays valid because the tracing backend then owns
    // the object.
    engine::RecordingAudioBackend* recording = inner.get();
    // Only this clip is given a length. gone.mp3 has none, so its start fails and its trace line
    // ends in "failed".
    recording->setClipLength("tap.mp3", 1.0);
    TracingAudioBackend audio(std::move(inner), trace);

    trace.setFrame(4);
    audio.playMusic("bg.mp3", "/p/bg.mp3", true);
    audio.playEffect(7, "tap.mp3", "/p/tap.mp3", engine::EffectParams{});
    audio.playEffect(8, "gone.mp3", "/p/gone.mp3", engine::EffectParams{true});
    trace.setFrame(5);
    audio.pauseMusic();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopEffect(7);
    audio.stopAllEffects();
    audio.stopMusic();
    // Closed before reading, so that no line is still waiting in a buffer.
    trace.close();

    std::vector<std::string> lines;
    std::ifstream in(dir.file("trace.txt"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"4 music play bg.mp3 loop", "4 effect play 7 tap.mp3",
                                               "4 effect play 8 gone.mp3 loop failed", "5 music pause",
                                               "5 effect pause all", "5 effect resume all", "5 effect stop 7",
                                               "5 effect stop all", "5 music stop"}));
    EXPECT_EQ(recording->playCount("tap.mp3"), 1);
    // stopAllEffects() is not counted here: the one StopEffect comes from stopping effect 7.
    EXPECT_EQ(recording->callsOf(AudioCall::Op::StopEffect).size(), 1u);
    EXPECT_EQ(recording->callsOf(AudioCall::Op::PauseMusic).size(), 1u);
}

}  // namespace

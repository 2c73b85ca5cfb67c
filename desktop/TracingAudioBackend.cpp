/*
 * Passes each audio call on to the wrapped backend and, where sound starts, stops, pauses or
 * resumes, also writes a line of kind "music" or "effect" to the trace. The line is written before
 * the call is passed on, except in playEffect, which needs the result first. Volume changes,
 * preloading, unloading and the isMusicPlaying query go through without a line.
 */
#include "desktop/TracingAudioBackend.h"

#include "desktop/Trace.h"

namespace desktop {

TracingAudioBackend::TracingAudioBackend(std::unique_ptr<engine::AudioBackend> inner, Trace& trace)
    : _inner(std::move(inner)), _trace(trace) {}

void TracingAudioBackend::playMusic(const std::string& file, const std::string& fullPath, bool loop) {
    // The trace names the sound by file alone; fullPath goes only to the inner backend.
    _trace.write("music", "play " + file + (loop ? " loop" : ""));
    _inner->playMusic(file, fullPath, loop);
}

void TracingAudioBackend::stopMusic() {
    _trace.write("music", "stop");
    _inner->stopMusic();
}

void TracingAudioBackend::pauseMusic() {
    _trace.write("music", "pause");
    _inner->pauseMusic();
}

void TracingAudioBackend::resumeMusic() {
    _trace.write("music", "resume");
    _inner->resumeMusic();
}

void TracingAudioBackend::setMusicVolume(float volume) { _inner->setMusicVolume(volume); }
bool TracingAudioBackend::isMusicPlaying() const { return _inner->isMusicPlaying(); }

bool TracingAudioBackend::playEffect(unsigned id, const std::string& file, const std::string& fullPath,
                                     const engine::EffectParams& params) {
    // Played before it is traced, because the line has to say whether the effect started.
    const bool started = _inner->playEffect(id, file, fullPath, params);
    // A looping a.wav with id 7 that does not start gives "play 7 a.wav loop failed"; a one-shot
    // that starts gives "play 7 a.wav".
    _trace.write("effect",
                 "play " + std::to_string(id) + " " + file + (params.loop ? " loop" : "") + (started ? "" : " failed"));
    return started;
}

void TracingAudioBackend::stopEffect(unsigned id) {
    _trace.write("effect", "stop " + std::to_string(id));
    _inner->stopEffect(id);
}

void TracingAudioBackend::stopAllEffects() {
    // One line without ids, so it ends every effect the trace still shows as playing.
    _trace.write("effect", "stop all");
    _inner->stopAllEffects();
}

void TracingAudioBackend::pauseAllEffects() {
    _trace.write("effect", "pause all");
    _inner->pauseAllEffects();
}

void TracingAudioBackend::resumeAllEffects() {
    _trace.write("effect", "resume all");
    _inner->resumeAllEffects();
}

void TracingAudioBackend::preloadEffect(const std::string& file, const std::string& fullPath) {
    _inner->preloadEffect(file, fullPath);
}

void TracingAudioBackend::unloadEffect(const std::string& file, const std::string& fullPath) {
    _inner->unloadEffect(file, fullPath);
}

void TracingAudioBackend::setEffectsVolume(float volume) { _inner->setEffectsVolume(volume); }

}  // namespace desktop

/*
 * Declares an audio backend that wraps another one and stands in for it behind the same interface,
 * owning the wrapped backend and borrowing the trace.
 */
#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace desktop {

// Only a reference is kept here, so the full type is needed just in the .cpp.
class Trace;

// Plays through another backend and writes to the trace every sound the
// game starts, stops, pauses or resumes.
class TracingAudioBackend : public engine::AudioBackend {
public:
    TracingAudioBackend(std::unique_ptr<engine::AudioBackend> inner, Trace& trace);

    void playMusic(const std::string& file, const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;

    // Returns the inner backend's own answer, so tracing does not change what the caller sees.
    bool playEffect(unsigned id, const std::string& file, const std::string& fullPath,
                    const engine::EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& file, const std::string& fullPath) override;
    void unloadEffect(const std::string& file, const std::string& fullPath) override;
    void setEffectsVolume(float volume) override;

private:
    // Every method calls through it without a check, so it must not be null.
    std::unique_ptr<engine::AudioBackend> _inner;
    // Not owned: the trace has to outlive this object.
    Trace& _trace;
};

}  // namespace desktop

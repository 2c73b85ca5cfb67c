#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The simple audio engine the game talks to: one background music track and
// any number of sound effects. A facade over the installed backend: silent
// until a host installs a device (the desktop host the SDL mixer, tests the
// recording backend). Frame thread only.
//
// Effect ids are 32-bit, never 0 for a started effect and never handed out
// twice in a run, so a stale id can never stop a newer effect. A sound file
// that cannot be found is logged once and gives id 0.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Installs the backend that plays from now on; the previous one is
    // destroyed, silencing what it played. The current volumes carry over.
    // Null puts the silent one back.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend();

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }
    bool isBackgroundMusicPlaying();

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    // 0, an unknown id or one that has ended does nothing.
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Clamped to 0..1; applies to effects already playing.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

    // Back to the default volumes, closing the backend (silent again until a
    // host installs one); a host calls it at the end of a run, tests between
    // cases. Ids keep counting: they stay unique for the process.
    void reset();

private:
    AudioEngine() = default;
    AudioBackend& backend();
    // The full path, or "" after logging (once per name) that it is missing.
    std::string find(const std::string& file);

    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _lastId = 0;
    std::set<std::string> _reportedMissing;
};

}  // namespace engine

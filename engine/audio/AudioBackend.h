#pragma once
#include <string>

namespace engine {

// How one effect is played.
struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;   // -1 left .. 1 right
    float gain = 1.0f;  // 0 .. 1, on top of the effects volume
};

// What AudioEngine drives. The engine has already found the file (fullPath)
// and chosen the effect id; `file` is the name as the game gave it. Only
// called from the frame thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& file, const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Sounding now: started, not paused, not stopped and not run out.
    virtual bool isMusicPlaying() const = 0;

    // False when the effect could not be started (a file it cannot decode).
    virtual bool playEffect(unsigned id, const std::string& file, const std::string& fullPath,
                            const EffectParams& params) = 0;
    // An id that is unknown or has ended is ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& file, const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& file, const std::string& fullPath) = 0;
    // Applies to the effects already playing as well as to later ones.
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine

#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and remembers nothing, as a device that could not be opened:
// no sound ever starts (an effect gets id 0) and no music sounds. The audio
// engine's backend until a host installs one.
class SilentAudioBackend final : public AudioBackend {
public:
    void playMusic(const std::string&, const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    bool isMusicPlaying() const override { return false; }

    bool playEffect(unsigned, const std::string&, const std::string&, const EffectParams&) override { return false; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void preloadEffect(const std::string&, const std::string&) override {}
    void unloadEffect(const std::string&, const std::string&) override {}
    void setEffectsVolume(float) override {}
};

}  // namespace engine

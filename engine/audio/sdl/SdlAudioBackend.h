#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Plays through SDL_mixer: music streamed as Mix_Music, effects decoded once
// into Mix_Chunks cached by path, one mixer channel per sounding effect.
// The channels grow when all are busy, so no effect is ever dropped.
// Without an audio device it logs once and plays nothing. One at a time:
// it opens and closes SDL's audio and SDL_mixer's decoders for the process.
class SdlAudioBackend : public AudioBackend {
public:
    explicit SdlAudioBackend(int channels = 64);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Whether a device was opened.
    bool isOpen() const { return _open; }
    int channelCount() const { return static_cast<int>(_channels.size()); }

    void playMusic(const std::string& file, const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;

    bool playEffect(unsigned id, const std::string& file, const std::string& fullPath,
                    const EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& file, const std::string& fullPath) override;
    void unloadEffect(const std::string& file, const std::string& fullPath) override;
    void setEffectsVolume(float volume) override;

    // Whether the effect with this id sounds now (tests and traces).
    bool isEffectPlaying(unsigned id) const;

private:
    // What a channel last played; the id outlives the sound, so a stale id
    // is recognised once the channel plays something else.
    struct Channel {
        unsigned id = 0;
        float gain = 1;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* chunkFor(const std::string& file, const std::string& fullPath);
    int freeChannel();
    int channelOf(unsigned id) const;
    void applyVolume(int channel);

    bool _audioStarted = false;  // SDL's audio subsystem, by this backend
    bool _open = false;
    bool _warnedPitch = false;
    Mix_Music* _music = nullptr;
    float _effectsVolume = 1;
    std::map<std::string, Mix_Chunk*> _chunks;   // by full path
    std::map<std::string, std::string> _pathOf;  // file name -> full path it was loaded from
    std::vector<Channel> _channels;
};

}  // namespace engine

#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One call the engine made, at the frame time it was made.
struct AudioCall {
    enum class Op {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        PreloadEffect,
        UnloadEffect,
        EffectsVolume,
    };
    double time = 0;
    Op op = Op::PlayEffect;
    std::string file;  // as the game named it
    unsigned id = 0;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    float volume = 0;  // the volume calls
};

// Plays nothing; keeps a log of every call with the time of the clock it is
// given (a host gives it the frame clock, Director::getTotalTime) and follows
// each sound on that clock, so tests can ask what is sounding now. A clip's
// length is the one a test registered for its name, else the length read from
// the MP3 file; a file whose length is neither cannot be played, as a real
// device could not decode it. A sound that has ended or been stopped is let
// go, as a device frees its channel: a game that starts a clip every few
// seconds for hours holds no more than the clips that sound.
class RecordingAudioBackend : public AudioBackend {
public:
    // Seconds since the run began.
    using Clock = std::function<double()>;
    // Without the log (a host that only needs to know what sounds), nothing
    // is kept of a call once it is made.
    explicit RecordingAudioBackend(Clock clock, bool keepsLog = true);

    void setClipLength(const std::string& file, double seconds);
    // The length used for `file`, once something tried to play it.
    std::optional<double> clipLength(const std::string& file) const;

    const std::vector<AudioCall>& calls() const { return _calls; }
    std::vector<AudioCall> callsOf(AudioCall::Op op) const;
    void clearCalls() { _calls.clear(); }
    // Effects started for `file` so far.
    int playCount(const std::string& file) const;

    // At the current frame time.
    bool isPlaying(unsigned id) const;
    bool isPaused(unsigned id) const;
    // Some looping effect of `file` sounds now.
    bool isLooping(const std::string& file) const;
    std::vector<unsigned> playingEffects() const;
    // The effects it still follows: those that sound or are paused, and
    // those that ran out since the last start or stop.
    size_t heldEffects() const { return _effects.size(); }
    // The file of an effect that still sounds, or of one in the log; "" for
    // one let go and no longer logged.
    std::string fileOf(unsigned id) const;
    // The music that sounds now, or "".
    std::string currentMusic() const;
    bool isMusicPaused() const;
    float musicVolume() const { return _musicVolume; }
    float effectsVolume() const { return _effectsVolume; }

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

private:
    // A sound followed on the frame clock.
    struct Voice {
        std::string file;
        bool loop = false;
        double length = 0;
        double playedBefore = 0;  // seconds heard before the last resume
        double since = 0;         // frame time of the last start or resume
        bool paused = false;
        bool stopped = false;
        double position(double now) const { return playedBefore + (paused ? 0 : now - since); }
        bool alive(double now) const { return !stopped && (loop || position(now) < length); }
        void pause(double now);
        void resume(double now);
    };

    double now() const;
    AudioCall& record(AudioCall::Op op, const std::string& file = {}, unsigned id = 0);
    // Lets go of the effects that no longer sound.
    void forgetEnded();
    std::optional<double> lengthFor(const std::string& file, const std::string& fullPath);

    Clock _clock;
    bool _keepsLog = true;
    std::vector<AudioCall> _calls;
    // Where a call not kept is written.
    AudioCall _unlogged;
    std::map<std::string, double> _lengths;
    std::map<unsigned, Voice> _effects;
    std::map<std::string, int> _started;
    std::optional<Voice> _music;
    float _musicVolume = 1;
    float _effectsVolume = 1;
};

}  // namespace engine

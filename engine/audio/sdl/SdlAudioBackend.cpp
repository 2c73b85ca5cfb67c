#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudioBackend::SdlAudioBackend(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("Audio: no audio device (%s); playing nothing", SDL_GetError());
        return;
    }
    _audioStarted = true;
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) logWarning("Audio: MP3 support missing (%s)", Mix_GetError());
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        logWarning("Audio: cannot open the audio device (%s); playing nothing", Mix_GetError());
        // SDL's audio stays up until the backend goes, not to hold up the
        // launch: quitting it waits for the ALSA backend's device watcher,
        // which looks only every 100 ms.
        Mix_Quit();
        return;
    }
    _open = true;
    // SDL_mixer marks a paused channel with the tick count of the pause, so
    // a pause within the first millisecond after SDL started would not hold.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    _channels.resize(static_cast<size_t>(Mix_AllocateChannels(std::max(channels, 1))));
}

SdlAudioBackend::~SdlAudioBackend() {
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (_music) Mix_FreeMusic(_music);
        for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- music -------------------------------------------------------------------

void SdlAudioBackend::playMusic(const std::string& file, const std::string& fullPath, bool loop) {
    if (!_open) return;
    stopMusic();
    _music = Mix_LoadMUS(fullPath.c_str());
    if (!_music) {
        logWarning("Audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(_music, loop ? -1 : 0) != 0)
        logWarning("Audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopMusic() {
    if (!_open || !_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
}

void SdlAudioBackend::pauseMusic() {
    if (_open && _music) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (_open && _music) Mix_ResumeMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (_open) Mix_VolumeMusic(mixVolume(volume));
}

bool SdlAudioBackend::isMusicPlaying() const {
    return _open && _music && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

// --- effects -----------------------------------------------------------------

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& file, const std::string& fullPath) {
    _pathOf[file] = fullPath;
    auto it = _chunks.find(fullPath);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    // A file that does not decode is not cached, so each try is logged by the
    // caller only; a replaced file is picked up on the next try.
    if (chunk) _chunks.emplace(fullPath, chunk);
    return chunk;
}

int SdlAudioBackend::freeChannel() {
    for (size_t i = 0; i < _channels.size(); ++i) {
        // A paused channel counts as playing, so it is never taken over.
        if (Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
    }
    // All busy: grow rather than cut a sound off or drop the new one.
    int old = static_cast<int>(_channels.size());
    int now = Mix_AllocateChannels(old * 2);
    _channels.resize(static_cast<size_t>(now));
    return now > old ? old : -1;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

void SdlAudioBackend::applyVolume(int channel) {
    Mix_Volume(channel, mixVolume(_channels[static_cast<size_t>(channel)].gain * _effectsVolume));
}

bool SdlAudioBackend::playEffect(unsigned id, const std::string& file, const std::string& fullPath,
                                 const EffectParams& params) {
    if (!_open) return false;
    Mix_Chunk* chunk = chunkFor(file, fullPath);
    if (!chunk) {
        logWarning("Audio: cannot play %s (%s)", file.c_str(), Mix_GetError());
        return false;
    }
    if (params.pitch != 1.0f && !_warnedPitch) {
        _warnedPitch = true;
        logWarning("Audio: pitch is not supported by this backend; %s plays at its own pitch", file.c_str());
    }
    int ch = freeChannel();
    if (ch < 0) {
        logWarning("Audio: no channel for %s", file.c_str());
        return false;
    }
    _channels[static_cast<size_t>(ch)] = Channel{id, params.gain, chunk};
    applyVolume(ch);
    // Equal-power is not needed for the few panned sounds; a linear cut of
    // the far side keeps a centred sound at full level on both.
    float pan = params.pan;
    auto left = static_cast<Uint8>(std::lround(255.0f * (1.0f - std::max(pan, 0.0f))));
    auto right = static_cast<Uint8>(std::lround(255.0f * (1.0f + std::min(pan, 0.0f))));
    Mix_SetPanning(ch, left, right);  // 255/255 removes the effect
    if (Mix_PlayChannel(ch, chunk, params.loop ? -1 : 0) < 0) {
        logWarning("Audio: cannot play %s (%s)", file.c_str(), Mix_GetError());
        _channels[static_cast<size_t>(ch)] = Channel{};
        return false;
    }
    return true;
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
    int ch = id ? channelOf(id) : -1;
    return ch >= 0 && Mix_Playing(ch) != 0 && Mix_Paused(ch) == 0;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (!_open || id == 0) return;
    int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _channels[static_cast<size_t>(ch)].id = 0;
}

void SdlAudioBackend::stopAllEffects() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    for (Channel& c : _channels) c.id = 0;
}

void SdlAudioBackend::pauseAllEffects() {
    if (_open) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (_open) Mix_Resume(-1);
}

void SdlAudioBackend::preloadEffect(const std::string& file, const std::string& fullPath) {
    if (_open && !chunkFor(file, fullPath)) logWarning("Audio: cannot load %s (%s)", file.c_str(), Mix_GetError());
}

void SdlAudioBackend::unloadEffect(const std::string& file, const std::string& fullPath) {
    if (!_open) return;
    auto named = _pathOf.find(file);
    auto it = _chunks.find(named != _pathOf.end() ? named->second : fullPath);
    if (it == _chunks.end()) return;
    for (size_t i = 0; i < _channels.size(); ++i) {
        if (_channels[i].chunk != it->second) continue;
        Mix_HaltChannel(static_cast<int>(i));
        _channels[i] = Channel{};
    }
    Mix_FreeChunk(it->second);
    _chunks.erase(it);
    if (named != _pathOf.end()) _pathOf.erase(named);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    if (!_open) return;
    for (size_t i = 0; i < _channels.size(); ++i) applyVolume(static_cast<int>(i));
}

}  // namespace engine

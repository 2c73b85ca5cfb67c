#include "engine/audio/RecordingAudioBackend.h"

#include "engine/app/Director.h"
#include "engine/audio/ClipDuration.h"
#include "engine/base/Log.h"

namespace engine {

void RecordingAudioBackend::Voice::pause(double now) {
    if (paused) return;
    playedBefore = position(now);
    paused = true;
}

void RecordingAudioBackend::Voice::resume(double now) {
    if (!paused) return;
    paused = false;
    since = now;
}

double RecordingAudioBackend::now() const { return Director::getInstance()->getTotalTime(); }

AudioCall& RecordingAudioBackend::record(AudioCall::Op op, const std::string& file, unsigned id) {
    AudioCall call;
    call.time = now();
    call.op = op;
    call.file = file;
    call.id = id;
    _calls.push_back(std::move(call));
    return _calls.back();
}

void RecordingAudioBackend::setClipLength(const std::string& file, double seconds) { _lengths[file] = seconds; }

std::optional<double> RecordingAudioBackend::clipLength(const std::string& file) const {
    auto it = _lengths.find(file);
    if (it == _lengths.end() || it->second < 0) return std::nullopt;
    return it->second;
}

std::optional<double> RecordingAudioBackend::lengthFor(const std::string& file, const std::string& fullPath) {
    auto it = _lengths.find(file);
    if (it == _lengths.end()) {
        auto read = readClipDuration(fullPath);
        if (!read) logWarning("RecordingAudioBackend: %s is not a playable clip", file.c_str());
        // A negative length remembers the failure, so it is logged once.
        it = _lengths.emplace(file, read.value_or(-1.0)).first;
    }
    if (it->second < 0) return std::nullopt;
    return it->second;
}

std::vector<AudioCall> RecordingAudioBackend::callsOf(AudioCall::Op op) const {
    std::vector<AudioCall> out;
    for (const AudioCall& c : _calls) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

int RecordingAudioBackend::playCount(const std::string& file) const {
    int n = 0;
    for (const auto& [id, voice] : _effects) n += voice.file == file ? 1 : 0;
    return n;
}

// --- queries -------------------------------------------------------------------

bool RecordingAudioBackend::isPlaying(unsigned id) const {
    auto it = _effects.find(id);
    return it != _effects.end() && it->second.alive(now()) && !it->second.paused;
}

bool RecordingAudioBackend::isLooping(const std::string& file) const {
    for (const auto& [id, voice] : _effects)
        if (voice.file == file && voice.loop && isPlaying(id)) return true;
    return false;
}

bool RecordingAudioBackend::isPaused(unsigned id) const {
    auto it = _effects.find(id);
    return it != _effects.end() && it->second.alive(now()) && it->second.paused;
}

std::vector<unsigned> RecordingAudioBackend::playingEffects() const {
    std::vector<unsigned> ids;
    for (const auto& [id, voice] : _effects) {
        if (voice.alive(now()) && !voice.paused) ids.push_back(id);
    }
    return ids;
}

std::string RecordingAudioBackend::fileOf(unsigned id) const {
    auto it = _effects.find(id);
    return it == _effects.end() ? std::string() : it->second.file;
}

std::string RecordingAudioBackend::currentMusic() const { return isMusicPlaying() ? _music->file : std::string(); }

bool RecordingAudioBackend::isMusicPaused() const { return _music && _music->alive(now()) && _music->paused; }

bool RecordingAudioBackend::isMusicPlaying() const { return _music && _music->alive(now()) && !_music->paused; }

// --- music -------------------------------------------------------------------

void RecordingAudioBackend::playMusic(const std::string& file, const std::string& fullPath, bool loop) {
    record(AudioCall::Op::PlayMusic, file).loop = loop;
    _music.reset();
    auto length = lengthFor(file, fullPath);
    if (!length) return;
    Voice v;
    v.file = file;
    v.loop = loop;
    v.length = *length;
    v.since = now();
    _music = v;
}

void RecordingAudioBackend::stopMusic() {
    record(AudioCall::Op::StopMusic);
    _music.reset();
}

void RecordingAudioBackend::pauseMusic() {
    record(AudioCall::Op::PauseMusic);
    if (_music) _music->pause(now());
}

void RecordingAudioBackend::resumeMusic() {
    record(AudioCall::Op::ResumeMusic);
    if (_music) _music->resume(now());
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record(AudioCall::Op::MusicVolume).volume = volume;
    _musicVolume = volume;
}

// --- effects -----------------------------------------------------------------

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& file, const std::string& fullPath,
                                       const EffectParams& params) {
    AudioCall& call = record(AudioCall::Op::PlayEffect, file, id);
    call.loop = params.loop;
    call.pitch = params.pitch;
    call.pan = params.pan;
    call.gain = params.gain;
    auto length = lengthFor(file, fullPath);
    if (!length) {
        call.id = 0;  // what the game got back
        return false;
    }
    Voice v;
    v.file = file;
    v.loop = params.loop;
    v.length = *length;
    v.since = now();
    _effects[id] = v;
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record(AudioCall::Op::StopEffect, {}, id).file = fileOf(id);
    auto it = _effects.find(id);
    if (it != _effects.end()) it->second.stopped = true;
}

void RecordingAudioBackend::stopAllEffects() {
    record(AudioCall::Op::StopAllEffects);
    for (auto& [id, voice] : _effects) voice.stopped = true;
}

void RecordingAudioBackend::pauseAllEffects() {
    record(AudioCall::Op::PauseAllEffects);
    double t = now();
    for (auto& [id, voice] : _effects) {
        if (voice.alive(t)) voice.pause(t);
    }
}

void RecordingAudioBackend::resumeAllEffects() {
    record(AudioCall::Op::ResumeAllEffects);
    double t = now();
    for (auto& [id, voice] : _effects) voice.resume(t);
}

void RecordingAudioBackend::preloadEffect(const std::string& file, const std::string& fullPath) {
    record(AudioCall::Op::PreloadEffect, file);
    lengthFor(file, fullPath);
}

void RecordingAudioBackend::unloadEffect(const std::string& file, const std::string&) {
    record(AudioCall::Op::UnloadEffect, file);
    // As on a device: the sound goes with its loaded data.
    for (auto& [id, voice] : _effects) {
        if (voice.file == file) voice.stopped = true;
    }
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record(AudioCall::Op::EffectsVolume).volume = volume;
    _effectsVolume = volume;
}

}  // namespace engine

/*
 * Stands in for an audio device: it plays nothing, but records the calls it gets and works out
 * from a clock and the clip lengths what would be sounding. A play call looks up the clip's length
 * and starts a voice at the current time; queries then ask the voice whether it is still alive
 * now. Voices that run out are not removed at that moment but swept by later effect calls, so each
 * query checks for itself.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/ClipDuration.h"
#include "engine/base/Log.h"

namespace engine {

// A second pause returns early, so it cannot overwrite the position saved by the first.
void RecordingAudioBackend::Voice::pause(double now) {
    if (paused) return;
    playedBefore = position(now);
    paused = true;
}

// Restarts the running stretch and leaves playedBefore alone. A voice started at 10, paused at 13
// and resumed at 20 gets since = 20, so the seven seconds of pause are not part of the new
// stretch.
void RecordingAudioBackend::Voice::resume(double now) {
    if (!paused) return;
    paused = false;
    since = now;
}

RecordingAudioBackend::RecordingAudioBackend(Clock clock, bool keepsLog)
    : _clock(std::move(clock)), _keepsLog(keepsLog) {}

// Without a clock, time stands still at 0.
double RecordingAudioBackend::now() const { return _clock ? _clock() : 0.0; }

// Returns the entry so the caller can fill in the details of its own operation. The reference
// holds only until the next record(), which may reallocate _calls or overwrite _unlogged. Without
// a log, the single scratch entry serves every call and _calls gets nothing.
AudioCall& RecordingAudioBackend::record(AudioCall::Op op, const std::string& file, unsigned id) {
    AudioCall call;
    call.time = now();
    call.op = op;
    call.file = file;
    call.id = id;
    if (!_keepsLog) {
        _unlogged = std::move(call);
        return _unlogged;
    }
    _calls.push_back(std::move(call));
    return _calls.back();
}

void RecordingAudioBackend::forgetEnded() {
    const double t = now();
    std::erase_if(_effects, [t](const auto& entry) { return !entry.second.alive(t); });
}

void RecordingAudioBackend::setClipLength(const std::string& file, double seconds) { _lengths[file] = seconds; }

// Reports what is already known and does not read the file: an unknown clip and one remembered as
// unplayable both give nothing.
std::optional<double> RecordingAudioBackend::clipLength(const std::string& file) const {
    auto it = _lengths.find(file);
    if (it == _lengths.end() || it->second < 0) return std::nullopt;
    return it->second;
}

// Lengths are cached under the game's file name, so a length given through setClipLength()
// beforehand wins and the file is not opened.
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

// Counts successful starts; stopping an effect does not lower it.
int RecordingAudioBackend::playCount(const std::string& file) const {
    auto it = _started.find(file);
    return it == _started.end() ? 0 : it->second;
}

// --- queries -------------------------------------------------------------------

bool RecordingAudioBackend::isPlaying(unsigned id) const {
    // An effect that has run out may still be in the map, so finding the id is not enough.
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

// Falls back to the log, newest entry first, for an effect already swept. Failed plays are logged
// under id 0, so 0 must not match one of them.
std::string RecordingAudioBackend::fileOf(unsigned id) const {
    auto it = _effects.find(id);
    if (it != _effects.end()) return it->second.file;
    for (auto c = _calls.rbegin(); c != _calls.rend(); ++c)
        if (c->op == AudioCall::Op::PlayEffect && c->id == id && id != 0) return c->file;
    return {};
}

// A paused track gives an empty name, as no track does.
std::string RecordingAudioBackend::currentMusic() const { return isMusicPlaying() ? _music->file : std::string(); }

bool RecordingAudioBackend::isMusicPaused() const { return _music && _music->alive(now()) && _music->paused; }

bool RecordingAudioBackend::isMusicPlaying() const { return _music && _music->alive(now()) && !_music->paused; }

// --- music -------------------------------------------------------------------

void RecordingAudioBackend::playMusic(const std::string& file, const std::string& fullPath, bool loop) {
    record(AudioCall::Op::PlayMusic, file).loop = loop;
    // The old track goes before the new clip is checked, so an unplayable file leaves silence. The
    // call is in the log either way.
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
    // This reference is used again below, so nothing in between may call record(); lengthFor()
    // does not.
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
    // Sweeping on each start keeps finished effects from piling up when the game never stops them.
    forgetEnded();
    Voice v;
    v.file = file;
    v.loop = params.loop;
    // Pitch does not shorten or stretch the voice: the clip's own length is used, and pitch, pan
    // and gain go only into the call entry.
    v.length = *length;
    v.since = now();
    _effects[id] = v;
    ++_started[file];
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    // The name is looked up before the sweep below can drop the voice, so the log entry can name
    // the file and not just the id.
    record(AudioCall::Op::StopEffect, {}, id).file = fileOf(id);
    auto it = _effects.find(id);
    if (it != _effects.end()) it->second.stopped = true;
    forgetEnded();
}

void RecordingAudioBackend::stopAllEffects() {
    record(AudioCall::Op::StopAllEffects);
    _effects.clear();
}

void RecordingAudioBackend::pauseAllEffects() {
    record(AudioCall::Op::PauseAllEffects);
    // One reading of the clock for the whole loop, so all voices pause at the same instant.
    // Effects started later are not held back by this pause.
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
    // The result is dropped on purpose: the call fills the length cache, and a bad clip is logged
    // now instead of at its first play.
    lengthFor(file, fullPath);
}

void RecordingAudioBackend::unloadEffect(const std::string& file, const std::string&) {
    record(AudioCall::Op::UnloadEffect, file);
    // As on a device: the sound goes with its loaded data.
    for (auto& [id, voice] : _effects) {
        if (voice.file == file) voice.stopped = true;
    }
    forgetEnded();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record(AudioCall::Op::EffectsVolume).volume = volume;
    // Kept as a plain value: a volume of 0 does not make a voice count as stopped.
    _effectsVolume = volume;
}

}  // namespace engine

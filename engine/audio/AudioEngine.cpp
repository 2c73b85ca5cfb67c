#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
// NaN gives the quiet or centred end, never a value a device rejects.
float clamp01(float v) { return (v >= 0.0f) ? std::min(v, 1.0f) : 0.0f; }
float clampPan(float v) { return (v >= -1.0f) ? std::min(v, 1.0f) : (v < -1.0f ? -1.0f : 0.0f); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    // Never destroyed: the device is closed by reset() at the end of a run,
    // not by a static destructor that may run after its library is gone.
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

AudioBackend& AudioEngine::backend() {
    if (!_backend) {
        _backend = std::make_unique<SilentAudioBackend>();
        _backend->setMusicVolume(_musicVolume);
        _backend->setEffectsVolume(_effectsVolume);
    }
    return *_backend;
}

AudioBackend* AudioEngine::getBackend() { return &backend(); }

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    _backend.reset();  // the old device closes before a new one may open
    _backend = std::move(backend);
    if (_backend) {
        _backend->setMusicVolume(_musicVolume);
        _backend->setEffectsVolume(_effectsVolume);
    }
}

void AudioEngine::reset() {
    _backend.reset();
    _musicVolume = 1.0f;
    _effectsVolume = 1.0f;
    _reportedMissing.clear();
}

std::string AudioEngine::find(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() && _reportedMissing.insert(file).second)
        logWarning("AudioEngine: sound file %s not found", file.c_str());
    return path;
}

// --- music -------------------------------------------------------------------

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = find(file);
    if (path.empty()) {
        // The track asked for is not there: silence, not the old track.
        backend().stopMusic();
        return;
    }
    backend().playMusic(file, path, loop);
}

void AudioEngine::stopBackgroundMusic() { backend().stopMusic(); }
void AudioEngine::pauseBackgroundMusic() { backend().pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend().resumeMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() { return backend().isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = clamp01(volume);
    backend().setMusicVolume(_musicVolume);
}

// --- effects -----------------------------------------------------------------

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    std::string path = find(file);
    if (path.empty()) return 0;
    unsigned id = ++_lastId;
    if (id == 0) id = ++_lastId;  // after 2^32 plays; 0 stays "no effect"
    EffectParams params{loop, pitch, clampPan(pan), clamp01(gain)};
    return backend().playEffect(id, file, path, params) ? id : 0;
}

void AudioEngine::stopEffect(unsigned id) {
    if (id != 0) backend().stopEffect(id);
}

void AudioEngine::stopAllEffects() { backend().stopAllEffects(); }
void AudioEngine::pauseAllEffects() { backend().pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend().resumeAllEffects(); }

void AudioEngine::preloadEffect(const std::string& file) {
    std::string path = find(file);
    if (!path.empty()) backend().preloadEffect(file, path);
}

void AudioEngine::unloadEffect(const std::string& file) {
    // A file that went missing since it was loaded is still unloaded by name.
    backend().unloadEffect(file, FileUtils::getInstance()->fullPathForFilename(file));
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clamp01(volume);
    backend().setEffectsVolume(_effectsVolume);
}

}  // namespace engine

/*
 * Plays level sounds through the shared audio engine; stop takes the id by reference so it can
 * zero the caller's own copy.
 */
#include "Classes/levels/first_five/Effects.h"

#include "engine/audio/AudioEngine.h"

using engine::AudioEngine;

unsigned Effects::play(const std::string& file) { return AudioEngine::getInstance()->playEffect(file, false, 1, 0, 1); }

unsigned Effects::loop(const std::string& file) { return AudioEngine::getInstance()->playEffect(file, true, 1, 0, 1); }

void Effects::stop(unsigned& id) {
    if (id == 0) return;
    AudioEngine::getInstance()->stopEffect(id);
    id = 0;
}

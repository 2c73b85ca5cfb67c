/*
 * Holds the switches and map scroll that the title and map screens share, and turns each mute
 * switch into a volume on the audio engine.
 */
#include "Classes/Globals.h"

#include "engine/audio/AudioEngine.h"

bool isSoundOnOff = false;
bool isMusicOnOff = false;
bool isMainScreen = false;
float level_X = 300.0f;
float level_y = 200.0f;

void resetGlobals() {
    isSoundOnOff = false;
    isMusicOnOff = false;
    isMainScreen = false;
    level_X = 300.0f;
    level_y = 200.0f;
}

void applySoundSwitch() { engine::AudioEngine::getInstance()->setEffectsVolume(isSoundOnOff ? 0.0f : 1.0f); }

void applyMusicSwitch() {
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(isMusicOnOff ? 0.0f : kMusicVolume);
}

#pragma once

// Process-wide state, in memory only: each run starts from these values.
extern bool isSoundOnOff;  // true: effects muted
extern bool isMusicOnOff;  // true: music muted
extern bool isMainScreen;  // false: the next map scene plays its intro
extern float level_X;      // the map's saved scroll position
extern float level_y;

// Restores the initial values (a new run, or a test's fresh start).
void resetGlobals();

// The music's volume while it is on.
constexpr float kMusicVolume = 0.2f;
// What the switches mean to the audio engine: effects at full volume or
// silent, music at kMusicVolume or silent. The screens with the switches'
// buttons apply them at their start and at each toggle.
void applySoundSwitch();
void applyMusicSwitch();

#pragma once

// Process-wide state, in memory only: each run starts from these values.
extern bool isSoundOnOff;  // true: effects muted
extern bool isMusicOnOff;  // true: music muted
extern bool isMainScreen;  // false: the next map scene plays its intro
extern float level_X;      // the map's saved scroll position
extern float level_y;

// Restores the initial values (a new run, or a test's fresh start).
void resetGlobals();

#pragma once
#include <string>

// The sound effects of level scenes: always pitch 1, pan 0, gain 1, as every
// level plays them. Loops hand back their id so the level can stop them.
class Effects {
public:
    static unsigned play(const std::string& file);
    static unsigned loop(const std::string& file);
    // Stops the loop and forgets its id, so a second stop cannot reach a
    // later effect; 0 is no effect.
    static void stop(unsigned& id);
};

// The desktop tests draw on SDL's offscreen driver and play to no device,
// whatever the machine has; set before any test touches SDL. (A list of
// variables in the test properties reaches ctest as its first entry only.)
#include <stdlib.h>

namespace {
const bool kOffscreen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace

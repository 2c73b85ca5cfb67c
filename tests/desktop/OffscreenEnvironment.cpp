// The desktop tests draw on SDL's offscreen driver and play to no device,
// whatever the machine has; set before any test touches SDL. (A list of
// variables in the test properties reaches ctest as its first entry only.)
#include <stdlib.h>

namespace {
const bool kOffscreen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mesa's software rasteriser starts and ends worker threads with every
    // context; LeakSanitizer's exit scan then trips over their thread-local
    // blocks (it crashes, after every test passed). One thread draws the same.
    setenv("LP_NUM_THREADS", "0", 0);
    return true;
}();
}  // namespace

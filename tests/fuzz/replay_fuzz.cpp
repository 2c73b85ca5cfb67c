// A replay file as the desktop host reads it (desktop::Replay::parse).
#include <string>

#include "desktop/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (auto replay = desktop::Replay::parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        for (int frame : {1, replay->lastFrame()}) replay->eventsAt(frame);
    }
    return 0;
}

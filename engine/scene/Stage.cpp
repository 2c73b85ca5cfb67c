/*
 * Holds the process's one stage pointer: install() replaces it without taking ownership, current()
 * may return null, and get() aborts on null.
 */
#include "engine/scene/Stage.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {
Stage* gStage = nullptr;
}  // namespace

Stage* Stage::current() { return gStage; }

Stage& Stage::get() {
    if (!gStage) {
        logWarning("Stage: a node was used before any engine runs (start an EngineRuntime first)");
        std::abort();
    }
    return *gStage;
}

void Stage::install(Stage* stage) { gStage = stage; }

}  // namespace engine

// A particle plist as an editor saves it: read, then emitted and drawn for
// half a second, so every number the file gives is used.
#include "engine/scene/ParticleSystem.h"
#include "tests/fuzz/FuzzStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Stage& stage = fuzz::Stage::get();
    stage.write("fuzz.plist", data, size);
    stage.play(engine::ParticleSystem::create("fuzz.plist"), 30);
    stage.forget();
    return 0;
}

// The store's file as the next launch finds it: read, every kind of value
// asked for, a value set, and the whole written back.
#include "engine/app/UserDefault.h"
#include "tests/fuzz/FuzzStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Stage& stage = fuzz::Stage::get();
    engine::UserDefault::destroyInstance();
    stage.write(engine::UserDefault::kFileName, data, size);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const char* key : {"Level3", "AdScaleRatio", "name", ""}) {
        store->getBoolForKey(key);
        store->getIntegerForKey(key);
        store->getFloatForKey(key);
        store->getDoubleForKey(key);
        store->getStringForKey(key);
    }
    store->flushIfDirty();
    store->setFloatForKey("AdScaleRatio", 0.5f);
    store->flush();
    engine::UserDefault::destroyInstance();
    stage.forget();
    return 0;
}

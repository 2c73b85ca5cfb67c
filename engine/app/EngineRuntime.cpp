/*
 * Fetches the engine's singletons in a fixed order, then clears a run's state in end(), which the
 * destructor also calls.
 */
#include "engine/app/EngineRuntime.h"

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/host/HostRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextureCache.h"

namespace engine {

EngineRuntime::EngineRuntime() {
    FileUtils::getInstance();
    TextureCache::getInstance();
    AudioEngine::getInstance();
    HostRegistry::getInstance();
    // The director outlives a runtime, so scenes left by earlier use go here.
    Director::getInstance()->reset();
}

EngineRuntime::~EngineRuntime() { end(); }

void EngineRuntime::end() {
    if (!_running) return;
    // Cleared first, so end() called again from a scene's exit callback returns at once.
    _running = false;
    Director::getInstance()->reset();
    AudioEngine::getInstance()->reset();
    UserDefault::destroyInstance();
    UserDefault::setStoreObserver({});
    HostRegistry::getInstance()->clear();
    View::setFactory({});
    FileUtils::getInstance()->reset();
    setLogHook({});
    setLogToStderr(true);
    setStderrLevel(LogLevel::Debug);
}

}  // namespace engine

#pragma once

namespace engine {

// The engine's singletons started and ended in one order, for one run of a
// host or one test; the desktop host and the test drivers each hold one.
//
// Started bottom up: the file utilities, the texture cache, the audio engine
// (silent until the host installs a device), the host methods, and a fresh
// director (no scene, schedule, action or listener), which is the nodes'
// stage from then on.
//
// Ended top down: the director ends every scene, action, schedule and
// listener and lets go of its view and renderer, while everything they may
// touch is still there; the audio engine closes its device; the key-value
// store is dropped without a write (a host flushes it first, as an app does
// when it goes); the host methods and the view factory go; the file utilities
// forget their paths; and the log goes back to standard error, every line.
// What a host installed below the engine (its devices, the codecs) is its own
// to close after that.
class EngineRuntime {
public:
    EngineRuntime();
    ~EngineRuntime();
    EngineRuntime(const EngineRuntime&) = delete;
    EngineRuntime& operator=(const EngineRuntime&) = delete;

    // Ends the run now; a second time, or the destructor after it, does nothing.
    void end();

private:
    bool _running = true;
};

}  // namespace engine

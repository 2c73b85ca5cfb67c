#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/NullRenderer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace testing_support {

// Runs the engine headless in fixed 1/60 s frames: a view of the given window
// size, the null renderer (every draw path runs, nothing is drawn), the log
// captured, the random source seeded. The
// destructor returns the engine to the state of a fresh process.
class EngineDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit EngineDriver(engine::Size window = {1024, 768}, uint64_t seed = 1);
    ~EngineDriver();
    EngineDriver(const EngineDriver&) = delete;
    EngineDriver& operator=(const EngineDriver&) = delete;

    // Runs the scene as the first one and steps the frame that starts it.
    void run(engine::Scene* scene);
    void step(int frames = 1);
    // Steps whole frames until at least `seconds` of frame time have passed.
    void stepSeconds(float seconds);
    double time() const;

    engine::Scene* runningScene() const;
    // Depth-first search of the running scene.
    engine::Node* find(const std::function<bool(engine::Node*)>& pred) const;
    engine::Node* findByName(const std::string& name) const;

    // What the frames drew (draw calls and triangles of the last frame).
    engine::NullRenderer& renderer() { return _renderer; }

    const std::vector<std::string>& logLines() const { return _log; }
    bool logged(const std::string& line) const;
    void clearLog() { _log.clear(); }

private:
    std::vector<std::string> _log;
    engine::NullRenderer _renderer;
};

}  // namespace testing_support

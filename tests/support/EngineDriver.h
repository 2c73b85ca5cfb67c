#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/EngineRuntime.h"
#include "engine/base/Math.h"
#include "engine/input/Event.h"
#include "engine/render/NullRenderer.h"

namespace engine {
class Node;
class SkeletonAnimation;
class Sprite;
class RecordingAudioBackend;
class Scene;
}  // namespace engine

namespace testing_support {

// Runs the engine headless in fixed 1/60 s frames: a view of the given window
// size, the null renderer (every draw path runs, nothing is drawn), the
// recording audio backend on the frame clock, the SDL image and font codecs,
// the log captured, the random source seeded. The destructor ends the
// engine's run, which leaves it as a fresh process has it (the audio engine,
// the key-value store and the host methods included).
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
    // Told, after each frame stepped, how long the frame took by the clock
    // (benchmarks: the drawn work per scene).
    using FrameObserver = std::function<void(double seconds)>;
    void setFrameObserver(FrameObserver observer) { _frameObserver = std::move(observer); }
    // Steps whole frames until at least `seconds` of frame time have passed.
    void stepSeconds(float seconds);
    double time() const;

    // Input at design points, as a finger would give it: each call queues
    // the event in window pixels and steps the frame that delivers it.
    void touchBegin(engine::Vec2 point);
    void touchMove(engine::Vec2 point);
    void touchEnd(engine::Vec2 point);
    void touchCancel(engine::Vec2 point);
    // Begin and end at the same point, one frame apart.
    void tap(engine::Vec2 point);
    // Begin at `from`, `moves` evenly spaced moves ending at `to`, end there.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 10);
    // Press and release, one frame apart.
    void pressKey(engine::EventKeyboard::KeyCode code);
    void pressBack();

    engine::Scene* runningScene() const;
    // Depth-first search of the running scene.
    engine::Node* find(const std::function<bool(engine::Node*)>& pred) const;
    engine::Node* findByName(const std::string& name) const;
    // The first sprite (in draw order) showing the picture of that name.
    engine::Sprite* findSprite(const std::string& picture) const;
    std::vector<engine::Sprite*> findSprites(const std::string& picture) const;
    // The first skeleton node made from that skeleton file.
    engine::SkeletonAnimation* findSkeleton(const std::string& jsonFile) const;
    // The centre of a node's box, in the scene's (world) space.
    static engine::Vec2 centreOf(const engine::Node* node);
    // Taps the centre of the node's box.
    void tapNode(const engine::Node* node);
    // The particle systems among the node's own children at that z, as a
    // level's bursts and trails are told apart.
    static int particlesAt(const engine::Node* parent, int z);

    // What was played, stopped and paused, on the frame clock.
    engine::RecordingAudioBackend* audio() const { return _audio; }
    // What the frames drew (draw calls and triangles of the last frame).
    engine::NullRenderer& renderer() { return _renderer; }

    const std::vector<std::string>& logLines() const { return _log; }
    bool logged(const std::string& line) const;
    void clearLog() { _log.clear(); }

protected:
    // Ends the engine's run before the destructor would (a game driver does,
    // to drop the game's caches after the engine's scenes are gone).
    void endEngine() { _engine.end(); }

private:
    void queueTouch(engine::TouchPhase phase, engine::Vec2 point);

    std::vector<std::string> _log;
    FrameObserver _frameObserver;
    engine::RecordingAudioBackend* _audio = nullptr;  // owned by the audio engine
    engine::NullRenderer _renderer;
    // Last, so the run ends while the log and the renderer are still there.
    engine::EngineRuntime _engine;
};

}  // namespace testing_support

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Stage.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

// Runs the frame loop and the scene stack. One frame, in order:
//   1. a scene change asked for during the last frame takes effect;
//   2. queued input is delivered;
//   3. the scheduler runs (actions, then per-frame updates, then timers);
//   4. the running scene is drawn, and after-draw work runs;
//   5. the autorelease pool is drained.
// It is the nodes' stage: they reach the scheduler, the action manager and
// the event dispatcher it owns through that interface.
class Director final : public Stage {
public:
    static Director* getInstance();
    static bool hasInstance();

    Scheduler* getScheduler() const override { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    NodeActions* getNodeActions() const override;
    NodeListeners* getNodeListeners() const override;

    void setOpenGLView(View* view);
    View* getOpenGLView() const { return _view; }
    // The renderer that draws frames; without one nothing is drawn. Pictures
    // loaded from then on are held to its texture limit.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const override { return _renderer; }

    // The design size once a design resolution is set, else the frame size.
    Size getWinSize() const override;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    // Window pixels (y down) to design points (y up), and back: without a
    // view, the window is the design size.
    Vec2 convertToGL(const Vec2& pixel) const;
    Vec2 convertToUI(const Vec2& point) const;

    // --- scenes ----------------------------------------------------------
    void runWithScene(Scene* scene);
    // Scene changes are deferred to the start of the next frame. A null scene
    // is refused: the running scene stays.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Replaces the running scene and drops every scene below it on the stack,
    // so nothing covered is kept paused for the rest of the run.
    void replaceSceneClearingStack(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    Scene* getNextScene() const { return _nextScene; }
    bool isSceneChangePending() const { return _nextScene != nullptr; }
    size_t getSceneStackSize() const { return _stack.size(); }
    // Whether the scene change under way drops the running scene (a replace
    // or a pop) rather than covering it (a push).
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    // --- frame loop ------------------------------------------------------
    // Advances one frame by dt seconds; does nothing while the loop is
    // stopped. The first frame after a restart steps by zero.
    void mainLoop(float dt);
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    void setAnimationInterval(float seconds) { _animationInterval = seconds; }
    float getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }
    // Stops the scheduler (and with it actions) while the loop keeps drawing.
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    float getDeltaTime() const { return _deltaTime; }
    double getTotalTime() const { return _totalTime; }
    uint64_t getTotalFrames() const { return _totalFrames; }

    // Lets go of the pictures and particle descriptions nothing uses; done
    // whenever a scene is dropped, and what a host does on a memory warning.
    void purgeCachedData();

    // Draws the running scene again as it stands, without stepping anything
    // (a picture of the last frame, taken after the frame was shown).
    void redraw();

    // Runs during step 4, after the scene is drawn (render-texture saves).
    void runAfterDraw(std::function<void()> fn) override { _afterDraw.push_back(std::move(fn)); }

    // Ends every scene, schedule, action and listener and drains the pool:
    // the state of a fresh process, for the end of a run and between tests.
    void reset();

    // Called for every scene that starts running (traces and tests).
    using SceneObserver = std::function<void(Scene* scene)>;
    void setSceneObserver(SceneObserver obs) { _sceneObserver = std::move(obs); }

private:
    Director();
    ~Director();
    void setNextScene();
    // Tells the dispatcher which scene may hear input now.
    void handOverInput();
    void decodeAhead();
    void drawScene();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    View* _view = nullptr;
    Renderer* _renderer = nullptr;

    std::vector<Scene*> _stack;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _sendCleanupToScene = false;
    bool _decodeAfterPurge = false;
    std::vector<Scene*> _droppedScenes;

    bool _animating = true;
    bool _nextDeltaZero = false;
    bool _paused = false;
    bool _displayStats = false;
    float _animationInterval = 1.0f / 60.0f;
    float _deltaTime = 0;
    double _totalTime = 0;
    uint64_t _totalFrames = 0;
    std::vector<std::function<void()>> _afterDraw;
    SceneObserver _sceneObserver;
};

}  // namespace engine

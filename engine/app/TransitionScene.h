#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that hands over from the running scene (the outgoing one) to
// another (the incoming one) over a duration. While it plays, both scenes
// run: the incoming one has entered, the outgoing one has been told that its
// exit started. At the end the director replaces the transition with the
// incoming scene; the outgoing one is exited then, and cleaned up too when
// the transition came in by a replace (a pushed one stays on the stack,
// paused, for a later pop). Input reaches neither scene meanwhile.
class TransitionScene : public Scene {
public:
    // Null (logged) without an incoming scene, or when it is already the
    // running scene.
    static TransitionScene* create(float duration, Scene* inScene);
    bool initWithDuration(float duration, Scene* inScene);
    bool isTransition() const override { return true; }

    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }
    // From 0 at the start to 1 at the end.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    // Draws the two scenes for the current progress; by default the
    // outgoing one under the incoming one.
    virtual void drawScenes(Renderer* renderer, const AffineTransform& transform);
    // Asks the director for the incoming scene, once.
    void finish();

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0;
    float _elapsed = 0;
    bool _finished = false;
    bool _cleanOutScene = false;
};

}  // namespace engine

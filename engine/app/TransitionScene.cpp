#include "engine/app/TransitionScene.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Frame times summed in floats fall a hair short of a whole duration.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* inScene) {
    return createAutoreleasedWith<TransitionScene>(
        [&](TransitionScene& t) { return t.initWithDuration(duration, inScene); });
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!Scene::init()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    if (!inScene || inScene == running) {
        logWarning("Transition: %s; no transition is made",
                   inScene ? "the incoming scene is already running" : "no incoming scene");
        return false;
    }
    _duration = duration > 0 ? duration : 0;
    _inScene = inScene;
    _outScene = running;
    return true;
}

float TransitionScene::getProgress() const {
    if (_duration <= 0) return _finished ? 1.0f : 0.0f;
    return clampf(_elapsed / _duration, 0, 1);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Read now: the director's flag still tells whether this transition came
    // in by a replace (the outgoing scene goes for good) or by a push.
    _cleanOutScene = Director::getInstance()->isSendCleanupToScene();
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (_outScene && _outScene->isRunning()) {
        _outScene->onExit();
        if (_cleanOutScene) _outScene->cleanup();
    }
    if (_finished) {
        _inScene->onEnterTransitionDidFinish();
        return;
    }
    // Cut short by another scene change: the incoming scene never took over
    // and nothing else will end it.
    if (_inScene->isRunning()) {
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
    }
    _inScene->cleanup();
}

void TransitionScene::update(float dt) {
    if (_finished) return;
    _elapsed += dt;
    if (_elapsed + kTimeSlack >= _duration) finish();
}

void TransitionScene::finish() {
    if (_finished) return;
    _finished = true;
    _elapsed = _duration;
    Director::getInstance()->replaceScene(_inScene.get());
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!_visible) return;
    drawScenes(renderer, parentTransform * getNodeToParentTransform());
}

void TransitionScene::drawScenes(Renderer* renderer, const AffineTransform& transform) {
    if (_outScene) _outScene->visit(renderer, transform);
    _inScene->visit(renderer, transform);
}

}  // namespace engine

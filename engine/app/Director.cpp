#include "engine/app/Director.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/action/ActionManager.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/View.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleData.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* gDirector = nullptr;
// The action manager steps before every other per-frame update.
constexpr int kActionManagerPriority = INT_MIN;
}  // namespace

Director* Director::getInstance() {
    if (!gDirector) gDirector = new Director();
    return gDirector;
}

void Director::setRenderer(Renderer* renderer) {
    _renderer = renderer;
    Texture2D::setMaxSize(renderer ? renderer->getMaxTextureSize() : Renderer::kDefaultMaxTextureSize);
}

bool Director::hasInstance() { return gDirector != nullptr; }

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
#ifdef __GLIBC__
    // Pictures are large blocks that come and go with scenes. glibc would
    // raise its threshold for mapping such blocks on their own once one is
    // freed, and later ones would fragment its heap: memory would creep up
    // with every scene shown. A fixed threshold gives each back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    ActionManager* am = _actionManager.get();
    _scheduler->scheduleUpdate(am, kActionManagerPriority, false, [am](float dt) { am->update(dt); });
    Stage::install(this);
}

Director::~Director() {
    if (Stage::current() == this) Stage::install(nullptr);
}

NodeActions* Director::getNodeActions() const { return _actionManager.get(); }
NodeListeners* Director::getNodeListeners() const { return _eventDispatcher.get(); }

void Director::setOpenGLView(View* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

Size Director::getWinSize() const {
    if (!_view) return {View::kDefaultWidth, View::kDefaultHeight};
    return _view->getDesignResolutionSize();
}

Vec2 Director::convertToGL(const Vec2& pixel) const {
    if (!_view) return {pixel.x, getWinSize().height - pixel.y};
    return _view->pixelToDesign(pixel);
}

Vec2 Director::convertToUI(const Vec2& point) const {
    if (!_view) return {point.x, getWinSize().height - point.y};
    return _view->designToPixel(point);
}

// A scene change asked for by an earlier callback only takes effect at the
// start of the next frame, so the old scene is still running meanwhile.
// Whatever input is left until then was aimed at a screen that is going away
// (a second back press must not replace the scene twice), and the new scene
// never saw those touches begin; it goes to neither. Neither scene of a
// transition is the player's to touch while it plays.
void Director::handOverInput() {
    const bool listens = _runningScene && !_nextScene && !_runningScene->isTransition();
    _eventDispatcher->setListeningScene(listens ? _runningScene : nullptr);
}

// --- scenes --------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logWarning("Director: runWithScene without a scene");
        return;
    }
    if (_runningScene || !_stack.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logWarning("Director: replaceScene without a scene; the running scene stays");
        return;
    }
    if (_stack.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene) return;
    if (_nextScene) {
        // A second change in the same frame wins over the first.
        if (_nextScene != _runningScene && !_nextScene->isRunning()) _nextScene->cleanup();
        _nextScene = nullptr;
    }
    scene->retain();
    _stack.back()->release();
    _stack.back() = scene;
    _sendCleanupToScene = true;
    _nextScene = scene;
    handOverInput();
    // Its pictures are decoded once the scene it replaces has let go of its
    // own, at the start of the next frame: decoded now, both scenes' pictures
    // would be in memory at once.
    _decodeAfterPurge = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logWarning("Director: pushScene without a scene");
        return;
    }
    scene->retain();
    _stack.push_back(scene);
    _sendCleanupToScene = false;
    _nextScene = scene;
    handOverInput();
    decodeAhead();
}

// The next scene is built by now: its pictures are decoded while this frame
// ends, so that its first frame does not wait for them all one by one.
void Director::decodeAhead() {
    if (_renderer && _renderer->drawsPixels()) TextureCache::getInstance()->decodeAhead();
}

void Director::purgeCachedData() {
    ParticleData::purgeLoaded();
    TextureCache::getInstance()->removeUnusedTextures();
#ifdef __GLIBC__
    // What smaller blocks freed with the scene left in the heap goes back.
    malloc_trim(0);
#endif
}

void Director::popScene() {
    if (_stack.empty()) return;
    _stack.back()->release();
    _stack.pop_back();
    if (_stack.empty()) {
        logWarning("Director: popped the last scene");
        _nextScene = nullptr;
        handOverInput();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _stack.back();
    handOverInput();
}

void Director::replaceSceneClearingStack(Scene* scene) {
    if (!scene) {
        logWarning("Director: replaceScene without a scene; the running scene stays");
        return;
    }
    // The covered scenes were exited when they were covered; they still need
    // their cleanup when they are dropped.
    while (_stack.size() > 1) {
        Scene* covered = _stack.front();
        _stack.erase(_stack.begin());
        _droppedScenes.push_back(covered);
    }
    replaceScene(scene);
}

void Director::setNextScene() {
    Scene* next = _nextScene;
    _nextScene = nullptr;
    bool runningIsTransition = _runningScene && _runningScene->isTransition();
    bool nextIsTransition = next->isTransition();

    // A transition takes care of the outgoing scene itself.
    if (!nextIsTransition && _runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        if (_sendCleanupToScene) _runningScene->cleanup();
    }
    for (Scene* dropped : _droppedScenes) {
        if (dropped->isRunning()) dropped->onExit();
        dropped->cleanup();
        dropped->release();
    }
    _droppedScenes.clear();
    if (_runningScene) _runningScene->release();
    // What only the scenes just dropped showed is not kept for later.
    if (_sendCleanupToScene) purgeCachedData();
    if (_decodeAfterPurge) {
        _decodeAfterPurge = false;
        decodeAhead();
    }
    _runningScene = next;
    _runningScene->retain();
    // A transition hands over a scene it has already entered; any other
    // scene that follows it still needs entering.
    if (!runningIsTransition || !_runningScene->isRunning()) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
    handOverInput();
    if (_sceneObserver) _sceneObserver(_runningScene);
}

// --- frame loop ----------------------------------------------------------

void Director::mainLoop(float dt) {
    if (!_animating) return;
    if (_nextDeltaZero) {
        dt = 0;
        _nextDeltaZero = false;
    }
    if (dt < 0) dt = 0;
    _deltaTime = dt;
    if (_nextScene) setNextScene();
    _eventDispatcher->dispatchQueued([this](const Vec2& pixel) { return convertToGL(pixel); });
    if (!_paused) _scheduler->update(dt);
    drawScene();
    AutoreleasePool::instance().clear();
    _totalTime += dt;
    ++_totalFrames;
}

void Director::drawScene() {
    redraw();
    // Work queued by the callbacks may queue more; run it all this frame.
    while (!_afterDraw.empty()) {
        std::vector<std::function<void()>> work;
        work.swap(_afterDraw);
        for (auto& fn : work) fn();
    }
}

void Director::redraw() {
    if (!_renderer || !_runningScene) return;
    _renderer->beginFrame();
    // The design space is laid over the whole screen: nothing outside it shows.
    const Size win = getWinSize();
    const Rect screen{0, 0, win.width, win.height};
    _renderer->setScreenBounds(&screen);
    _runningScene->visit(_renderer, AffineTransform::identity());
    _renderer->setScreenBounds(nullptr);
    _renderer->endFrame();
}

void Director::stopAnimation() { _animating = false; }

void Director::startAnimation() {
    if (!_animating) _nextDeltaZero = true;
    _animating = true;
}

void Director::reset() {
    _nextScene = nullptr;
    _decodeAfterPurge = false;
    _eventDispatcher->setListeningScene(nullptr);
    for (Scene* dropped : _droppedScenes) dropped->release();
    _droppedScenes.clear();
    if (_runningScene) {
        if (_runningScene->isRunning()) {
            _runningScene->onExitTransitionDidStart();
            _runningScene->onExit();
        }
        _runningScene->cleanup();
        _runningScene->release();
        _runningScene = nullptr;
    }
    for (Scene* s : _stack) {
        s->cleanup();
        s->release();
    }
    _stack.clear();
    _afterDraw.clear();
    _actionManager->removeAllActions();
    AutoreleasePool::instance().clear();
    _eventDispatcher->reset();
    _scheduler->unscheduleAll();
    ActionManager* am = _actionManager.get();
    _scheduler->scheduleUpdate(am, kActionManagerPriority, false, [am](float d) { am->update(d); });
    setOpenGLView(nullptr);
    setRenderer(nullptr);
    _animating = true;
    _nextDeltaZero = false;
    _paused = false;
    _displayStats = false;
    _animationInterval = 1.0f / 60.0f;
    _deltaTime = 0;
    _totalTime = 0;
    _totalFrames = 0;
    _sceneObserver = nullptr;
    _scheduler->setTimeScale(1.0f);
}

}  // namespace engine

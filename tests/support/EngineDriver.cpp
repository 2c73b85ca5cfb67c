/*
 * Drives the engine in frame time instead of real time and lets tests act on a scene and inspect
 * it. Construction installs the codecs, the log hook, the view, the audio backend and the
 * renderer; run then starts a scene. Input helpers queue an event and step the frame that delivers
 * it, and step hands the director a fixed frame length. The find helpers search the running scene
 * as it is at the moment of the call, so a result should not be kept past the life of its node.
 */
#include "tests/support/EngineDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/View.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/sdl/SdlCodecs.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace testing_support {

EngineDriver::EngineDriver(Size window, uint64_t seed) {
    installSdlCodecs();
    Random::seed(seed);
    setLogToStderr(false);
    setLogHook([this](const std::string& line) { _log.push_back(line); });
    Director::getInstance()->setOpenGLView(View::createWithFrameSize("test", window));
    auto audio = std::make_unique<RecordingAudioBackend>([] { return Director::getInstance()->getTotalTime(); });
    // The plain pointer is taken before ownership moves to the audio engine, and is good for as
    // long as that backend stays installed.
    _audio = audio.get();
    AudioEngine::getInstance()->setBackend(std::move(audio));
    _renderer.setOutputSize(window);
    Director::getInstance()->setRenderer(&_renderer);
}

EngineDriver::~EngineDriver() = default;

void EngineDriver::run(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    step();
}

void EngineDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Without an observer the wall clock is not read here. The measured time does not feed
        // back into the frame, which gets kFrame either way.
        if (!_frameObserver) {
            Director::getInstance()->mainLoop(kFrame);
            continue;
        }
        const auto t0 = std::chrono::steady_clock::now();
        Director::getInstance()->mainLoop(kFrame);
        _frameObserver(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

void EngineDriver::stepSeconds(float seconds) {
    // Rounds up to whole frames: 0.08 s is 4.8 frames and gives 5. The small subtraction absorbs
    // float error, so 0.05 s, should it come out a hair above 3 frames, does not become 4. Zero or
    // negative time gives no frames.
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-4f));
    step(std::max(frames, 0));
}

void EngineDriver::queueTouch(TouchPhase phase, Vec2 point) {
    Director* d = Director::getInstance();
    d->getEventDispatcher()->queueTouch(phase, d->convertToUI(point));
}

void EngineDriver::touchBegin(Vec2 p) {
    queueTouch(TouchPhase::BEGAN, p);
    step();
}
void EngineDriver::touchMove(Vec2 p) {
    queueTouch(TouchPhase::MOVED, p);
    step();
}
void EngineDriver::touchEnd(Vec2 p) {
    queueTouch(TouchPhase::ENDED, p);
    step();
}
void EngineDriver::touchCancel(Vec2 p) {
    queueTouch(TouchPhase::CANCELLED, p);
    step();
}

void EngineDriver::tap(Vec2 p) {
    touchBegin(p);
    touchEnd(p);
}

// With 10 moves from x = 0 to x = 100 the loop sends 10 to 90 and the final move sends 100, which
// makes 12 frames with begin and end. With 0 moves the finger lifts at the end point without a
// move event.
void EngineDriver::drag(Vec2 from, Vec2 to, int moves) {
    touchBegin(from);
    for (int i = 1; i < moves; ++i) touchMove(Vec2::lerp(from, to, static_cast<float>(i) / moves));
    // The last move lands exactly on `to`, whatever the rounding on the way.
    if (moves > 0) touchMove(to);
    touchEnd(to);
}

void EngineDriver::pressKey(EventKeyboard::KeyCode code) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    events->queueKey(code, true);
    step();
    events->queueKey(code, false);
    step();
}

void EngineDriver::pressBack() { pressKey(EventKeyboard::KeyCode::KEY_BACK); }

double EngineDriver::time() const { return Director::getInstance()->getTotalTime(); }

Scene* EngineDriver::runningScene() const { return Director::getInstance()->getRunningScene(); }

// Gives null when no scene is running as well as when nothing matches, so callers have one case to
// check.
Node* EngineDriver::find(const std::function<bool(Node*)>& pred) const {
    Scene* s = runningScene();
    return s ? s->findDescendant(pred) : nullptr;
}

Node* EngineDriver::findByName(const std::string& name) const {
    return find([&](Node* n) { return n->getName() == name; });
}

// The match is on the picture shown now, so a sprite whose texture was swapped is found under its
// new name. The predicate accepts nothing but sprites, which makes the static_cast valid; a null
// result passes through it.
Sprite* EngineDriver::findSprite(const std::string& picture) const {
    return static_cast<Sprite*>(find([&](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        return s && s->getTexture() && s->getTexture()->getName() == picture;
    }));
}

std::vector<Sprite*> EngineDriver::findSprites(const std::string& picture) const {
    std::vector<Sprite*> found;
    if (Scene* s = runningScene())
        s->forEachDescendant([&](Node* n) {
            auto* sp = dynamic_cast<Sprite*>(n);
            if (sp && sp->getTexture() && sp->getTexture()->getName() == picture) found.push_back(sp);
        });
    return found;
}

SkeletonAnimation* EngineDriver::findSkeleton(const std::string& jsonFile) const {
    return static_cast<SkeletonAnimation*>(find([&](Node* n) {
        auto* s = dynamic_cast<SkeletonAnimation*>(n);
        return s && s->getSkeletonData() && s->getSkeletonData()->getName() == jsonFile;
    }));
}

// A bounding box is in the parent's space, so the parent does the conversion; converting through
// the node would apply its own transform twice. Without a parent the box is taken as world space
// already.
Vec2 EngineDriver::centreOf(const Node* node) {
    const Rect box = node->getBoundingBox();
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(box.center()) : box.center();
}

void EngineDriver::tapNode(const Node* node) { tap(centreOf(node)); }

int EngineDriver::particlesAt(const Node* parent, int z) {
    int n = 0;
    for (Node* child : parent->getChildren())
        if (dynamic_cast<ParticleSystem*>(child) && child->getLocalZOrder() == z) ++n;
    return n;
}

// Compares whole lines, so a fragment of a logged line does not count.
bool EngineDriver::logged(const std::string& line) const {
    return std::find(_log.begin(), _log.end(), line) != _log.end();
}

}  // namespace testing_support

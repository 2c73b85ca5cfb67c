#include "tests/support/EngineDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace testing_support {

EngineDriver::EngineDriver(Size window, uint64_t seed) {
    Director::getInstance()->reset();
    Random::seed(seed);
    setLogToStderr(false);
    setLogHook([this](const std::string& line) { _log.push_back(line); });
    Director::getInstance()->setOpenGLView(View::createWithFrameSize("test", window));
    _renderer.setOutputSize(window);
    Director::getInstance()->setRenderer(&_renderer);
}

EngineDriver::~EngineDriver() {
    Director::getInstance()->reset();
    setLogHook({});
    setLogToStderr(true);
}

void EngineDriver::run(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    step();
}

void EngineDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
}

void EngineDriver::stepSeconds(float seconds) {
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-4f));
    step(std::max(frames, 0));
}

double EngineDriver::time() const { return Director::getInstance()->getTotalTime(); }

Scene* EngineDriver::runningScene() const { return Director::getInstance()->getRunningScene(); }

Node* EngineDriver::find(const std::function<bool(Node*)>& pred) const {
    Scene* s = runningScene();
    return s ? s->findDescendant(pred) : nullptr;
}

Node* EngineDriver::findByName(const std::string& name) const {
    return find([&](Node* n) { return n->getName() == name; });
}

bool EngineDriver::logged(const std::string& line) const {
    return std::find(_log.begin(), _log.end(), line) != _log.end();
}

}  // namespace testing_support

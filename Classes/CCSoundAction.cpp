#include "Classes/CCSoundAction.h"

#include "engine/audio/AudioEngine.h"

using namespace engine;

CCSoundAction* CCSoundAction::create(const std::string& fileName, double seconds) {
    return createAutoreleased<CCSoundAction>(fileName, seconds);
}

FiniteTimeAction* CCSoundAction::timed(const std::string& fileName, float seconds) { return create(fileName, seconds); }

bool CCSoundAction::init(const std::string& fileName, double seconds) {
    initWithDuration(static_cast<float>(seconds));
    _fileName = fileName;
    return true;
}

void CCSoundAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _effectId = AudioEngine::getInstance()->playEffect(_fileName, false, 1.0f, 0.0f, 1.0f);
}

void CCSoundAction::stop() {
    ActionInterval::stop();
    AudioEngine::getInstance()->stopEffect(_effectId);
}

CCSoundAction* CCSoundAction::clone() const { return create(_fileName, _duration); }

CCSoundAction* CCSoundAction::reverse() const { return create(_fileName, _duration); }

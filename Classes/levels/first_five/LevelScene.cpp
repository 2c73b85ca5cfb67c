#include "Classes/levels/first_five/LevelScene.h"

#include "Classes/CCSoundAction.h"
#include "Classes/LevelScreen.h"
#include "Classes/PlayerInput.h"
#include "Classes/Setting_panel.h"
#include "Classes/levels/first_five/Effects.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

bool LevelScene::init() {
    if (!Layer::init()) return false;

    // First, so that its menu lies over everything the level adds and takes
    // the touches that begin on its buttons.
    _panel = Setting_panel::create();
    if (_panel)
        addChild(_panel, kPanelZ);
    else
        logWarning("LevelScene: no panel; the level will end without opening one");

    BuildLevel();

    _touchListener = ListenToPlayer(this);
    return true;
}

Sprite* LevelScene::AddDimOverlay() {
    if (!_overlay) _overlay = FactIntro::AddDimOverlay(this);
    return _overlay;
}

FactIntro* LevelScene::AddFactIntro(const FactIntro::Values& values) {
    if (_intro) return _intro.get();
    _intro = std::make_unique<FactIntro>(this, AddDimOverlay(), values, [this] { SetTouch(); });
    return _intro.get();
}

void LevelScene::storeTouch(Touch* touch) { _touchPoint = convertToNodeSpace(touch->getLocation()); }

Vec2 LevelScene::touchPointIn(const Node* space) const {
    return space ? space->convertToNodeSpace(convertToWorldSpace(_touchPoint)) : _touchPoint;
}

bool LevelScene::onTouchBegan(Touch* touch, Event*) {
    storeTouch(touch);
    if (_intro && _intro->skipOn() == FactIntro::SkipOn::TouchBegan) _intro->Skip(_touchPoint);
    TouchBegan(touch);
    return true;
}

void LevelScene::onTouchMoved(Touch* touch, Event*) {
    storeTouch(touch);
    TouchMoved(touch);
}

void LevelScene::onTouchEnded(Touch* touch, Event*) {
    storeTouch(touch);
    if (_frame.logsTouchEnds) log("Vec2(%0.2f,%0.2f)", _touchPoint.x, _touchPoint.y);
    if (_intro && _intro->skipOn() == FactIntro::SkipOn::TouchEnded) _intro->Skip(_touchPoint);
    TouchEnded(touch);
}

void LevelScene::onKeyReleased(EventKeyboard::KeyCode key, Event*) {
    if (key == EventKeyboard::KeyCode::KEY_BACK) BackToMap();
}

void LevelScene::SetTouch() {
    if (_intro) _intro->Clear();
    AfterIntro();
}

namespace {
// The scene goes at the start of the next frame, but this frame's actions
// still run: a repeat could start its clip again after the silence below,
// and the map would open to it. Nothing of the level moves again.
void freeze(Node* node) {
    node->pause();
    for (Node* child : node->getChildren()) freeze(child);
}
}  // namespace

void LevelScene::BackToMap() {
    AudioEngine::getInstance()->stopAllEffects();
    Effects::play("tap.mp3");
    // Prompts still waiting on their delays die with this scene. A level
    // scene pushed over another (the river's filter) takes the covered one
    // along, so no paused scene is kept for the rest of the run.
    if (Scene* map = LevelScreen::createScene()) {
        if (Scene* scene = getScene()) freeze(scene);
        Director::getInstance()->replaceSceneClearingStack(map);
    } else {
        logWarning("LevelScene: no map scene to go back to; staying in the level");
    }
}

void LevelScene::setTouchOn() { _touchListener->setEnabled(true); }

void LevelScene::setTouchOff() { _touchListener->setEnabled(false); }

ParticleSystem* LevelScene::StepBurst(Node* target) { return StepBurst(target->getPosition(), target->getParent()); }

ParticleSystem* LevelScene::Burst(const std::string& plist, const Vec2& at, Node* parent, int z, float scale) {
    ParticleSystem* burst = ParticleSystem::create(plist);
    burst->setScale(scale);
    burst->setPosition(at);
    parent->addChild(burst, z);
    return burst;
}

ParticleSystem* LevelScene::StepBurst(const Vec2& at, Node* parent, int z, float scale) {
    Effects::play("object_tap_sparkle.mp3");
    return Burst("complet.plist", at, parent ? parent : this, z, scale);
}

void LevelScene::LevelFinish(Node* parent, int z) {
    Effects::play("test2.mp3");
    Burst("ToolComplet.plist", WindowCentre(), parent ? parent : this, z);

    if (_frame.writesFlag)
        UserDefault::getInstance()->setBoolForKey("Level" + std::to_string(_frame.mapLevel + 1), true);
    if (_panel) _panel->OpenSettingPanel();
}

std::string LevelScene::VoiceFile(int prompt) const {
    return "Step_" + std::to_string(_frame.voiceSet) + "_" + std::to_string(prompt) + ".mp3";
}

Action* LevelScene::VoiceLine(Node* carrier, float delay, int prompt, float length) {
    return VoiceLine(carrier, delay, prompt, length, 0, 0);
}

Action* LevelScene::VoiceLine(Node* carrier, float delay, int prompt, float length, int nextPrompt, float nextLength) {
    std::vector<FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(DelayTime::create(delay));
    steps.push_back(CCSoundAction::create(VoiceFile(prompt), length));
    if (nextPrompt > 0) steps.push_back(CCSoundAction::create(VoiceFile(nextPrompt), nextLength));
    return carrier->runAction(Sequence::create(steps));
}

unsigned LevelScene::VoiceEffect(int prompt) const { return Effects::play(VoiceFile(prompt)); }

/*
 * Gives a level its settings panel and a back key that returns to a freshly made map scene.
 */
#include "levels/LevelStandIn.h"

#include "LevelScreen.h"
#include "PlayerInput.h"
#include "Setting_panel.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/app/EventDispatcher.h"
#include "engine/input/EventListener.h"

using namespace engine;

bool LevelStandIn::init() {
    if (!Layer::init()) return false;
    // A panel that fails to build is left out; the level still starts.
    if (Setting_panel* panel = Setting_panel::create()) addChild(panel, 500);
    ListenToKeys(this);
    return true;
}

void LevelStandIn::BackToMap() {
    // Silence comes first, so the tap itself is heard.
    AudioEngine::getInstance()->stopAllEffects();
    AudioEngine::getInstance()->playEffect("tap.mp3");
    Director::getInstance()->replaceScene(LevelScreen::createScene());
}

void LevelStandIn::onKeyReleased(EventKeyboard::KeyCode key, Event*) {
    if (key == EventKeyboard::KeyCode::KEY_BACK) BackToMap();
}

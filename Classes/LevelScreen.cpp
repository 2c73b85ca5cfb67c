#include "LevelScreen.h"

#include "Globals.h"
#include "SceneFactory.h"

using namespace engine;

Scene* LevelScreen::createScene() { return sceneWithLayer<LevelScreen>(); }

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    isMainScreen = true;
    return true;
}

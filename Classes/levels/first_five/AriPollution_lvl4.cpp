#include "levels/first_five/AriPollution_lvl4.h"

#include "SceneFactory.h"

engine::Scene* AriPollution_lvl4::createScene() { return sceneWithLayer<AriPollution_lvl4>(); }

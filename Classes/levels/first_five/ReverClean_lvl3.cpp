#include "levels/first_five/ReverClean_lvl3.h"

#include "SceneFactory.h"

engine::Scene* ReverClean_lvl3::createScene() { return sceneWithLayer<ReverClean_lvl3>(); }

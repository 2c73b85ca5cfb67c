#include "levels/first_five/ClassRoom_Lvl2.h"

#include "SceneFactory.h"

engine::Scene* ClassRoom_Lvl2::createScene() { return sceneWithLayer<ClassRoom_Lvl2>(); }

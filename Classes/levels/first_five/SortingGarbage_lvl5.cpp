#include "levels/first_five/SortingGarbage_lvl5.h"

#include "SceneFactory.h"

engine::Scene* SortingGarbage_lvl5::createScene() { return sceneWithLayer<SortingGarbage_lvl5>(); }

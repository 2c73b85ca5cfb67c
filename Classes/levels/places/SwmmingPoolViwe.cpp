#include "levels/places/SwmmingPoolViwe.h"

#include "SceneFactory.h"

engine::Scene* SwmmingPoolViwe::createScene() { return sceneWithLayer<SwmmingPoolViwe>(); }

#include "levels/places/GardenViwe.h"

#include "SceneFactory.h"

engine::Scene* GardenViwe::createScene() { return sceneWithLayer<GardenViwe>(); }

#include "levels/places/FuelStationViwe.h"

#include "SceneFactory.h"

engine::Scene* FuelStationViwe::createScene() { return sceneWithLayer<FuelStationViwe>(); }

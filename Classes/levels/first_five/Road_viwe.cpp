#include "levels/first_five/Road_viwe.h"

#include "SceneFactory.h"

engine::Scene* Road_viwe::createScene() { return sceneWithLayer<Road_viwe>(); }

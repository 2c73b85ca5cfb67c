#include "levels/plants/FeulMakingPlat.h"

#include "SceneFactory.h"

engine::Scene* FeulMakingPlat::createScene() { return sceneWithLayer<FeulMakingPlat>(); }

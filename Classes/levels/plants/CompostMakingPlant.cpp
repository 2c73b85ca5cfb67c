#include "levels/plants/CompostMakingPlant.h"

#include "SceneFactory.h"

engine::Scene* CompostMakingPlant::createScene() { return sceneWithLayer<CompostMakingPlant>(); }

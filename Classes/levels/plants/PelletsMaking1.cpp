#include "levels/plants/PelletsMaking1.h"

#include "SceneFactory.h"

engine::Scene* PelletsMaking1::createScene() { return sceneWithLayer<PelletsMaking1>(); }

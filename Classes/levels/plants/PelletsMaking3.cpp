#include "levels/plants/PelletsMaking3.h"

#include "SceneFactory.h"

engine::Scene* PelletsMaking3::createScene() { return sceneWithLayer<PelletsMaking3>(); }

#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 6, first scene: the organic-compost plant.
class CompostMakingPlant : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(CompostMakingPlant)
};

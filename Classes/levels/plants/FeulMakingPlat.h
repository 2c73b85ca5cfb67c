#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 8, first scene: the plastic-to-fuel plant.
class FeulMakingPlat : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(FeulMakingPlat)
};

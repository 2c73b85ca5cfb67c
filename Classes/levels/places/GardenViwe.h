#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 12: the garden.
class GardenViwe : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(GardenViwe)
};

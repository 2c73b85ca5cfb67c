#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 1: cleaning the road.
class Road_viwe : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(Road_viwe)
};

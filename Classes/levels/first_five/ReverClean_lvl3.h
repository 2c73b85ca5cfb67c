#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 4: cleaning the river.
class ReverClean_lvl3 : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ReverClean_lvl3)
};

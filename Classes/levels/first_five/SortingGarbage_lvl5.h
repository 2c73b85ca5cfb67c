#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 5: sorting the garbage.
class SortingGarbage_lvl5 : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(SortingGarbage_lvl5)
};

#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 11: the swimming pool.
class SwmmingPoolViwe : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(SwmmingPoolViwe)
};

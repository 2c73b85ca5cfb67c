#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 3: clearing the air around the factory.
class AriPollution_lvl4 : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(AriPollution_lvl4)
};

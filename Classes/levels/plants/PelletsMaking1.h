#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 7, first scene: the pellet plant.
class PelletsMaking1 : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(PelletsMaking1)
};

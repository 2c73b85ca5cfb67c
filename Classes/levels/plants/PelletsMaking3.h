#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 7, third scene: the pellet mill and the packing line.
class PelletsMaking3 : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(PelletsMaking3)
};

#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 2: tidying the classroom.
class ClassRoom_Lvl2 : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ClassRoom_Lvl2)
};

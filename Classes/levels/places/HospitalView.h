#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 9: the hospital.
class HospitalView : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(HospitalView)
};

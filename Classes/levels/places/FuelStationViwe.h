#pragma once
#include "levels/LevelStandIn.h"

namespace engine {
class Scene;
}

// Map level 10: the fuel station.
class FuelStationViwe : public LevelStandIn {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(FuelStationViwe)
};

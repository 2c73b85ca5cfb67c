#pragma once
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The level map.
class LevelScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(LevelScreen)
    bool init() override;
};

#pragma once
#include "engine/input/Event.h"
#include "engine/scene/Layer.h"

// What every level scene has before its own play is built: its panel and
// the back key to a new map. The twelve levels derive from it until each gets its chores.
class LevelStandIn : public engine::Layer {
public:
    bool init() override;

    void BackToMap();
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);
};

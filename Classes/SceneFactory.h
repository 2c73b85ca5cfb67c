#pragma once
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

// The one rule for every createScene: a new scene holding the new layer,
// both owned by the engine's reference counting, or nothing at all when the
// layer could not be built. The director refuses a null scene, so the player
// stays on the current screen (with its back key) instead of being sent to
// an empty one with no way out.
inline engine::Scene* sceneHolding(engine::Node* layer) {
    if (!layer) {
        engine::log("SceneFactory: the layer did not initialise; no scene");
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    if (scene) scene->addChild(layer);
    return scene;
}

// A scene of a layer made by its class's own create().
template <class L>
engine::Scene* sceneWithLayer() {
    return sceneHolding(L::create());
}

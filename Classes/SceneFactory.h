#pragma once
#include "engine/scene/Scene.h"

// A new scene holding a new layer of type L, both owned by the engine's
// reference counting. Yields nothing when the layer cannot be built, so the
// caller keeps its current scene instead of switching to an empty one.
template <class L>
engine::Scene* sceneWithLayer() {
    L* layer = L::create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

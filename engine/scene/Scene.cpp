/*
 * Makes an autoreleased scene whose init runs coverWindow once Node's init succeeds.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    coverWindow();
    return true;
}

}  // namespace engine

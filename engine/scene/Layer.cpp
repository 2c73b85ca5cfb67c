/*
 * Builds a node that takes the window's size once, at init.
 */
#include "engine/scene/Layer.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    coverWindow();
    return true;
}

}  // namespace engine

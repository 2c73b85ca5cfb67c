/*
 * Creates a container that behaves just as a plain node does.
 */
#include "engine/scene/GridNode.h"

namespace engine {

GridNode* GridNode::create() { return createAutoreleased<GridNode>(); }

}  // namespace engine

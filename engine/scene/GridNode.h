#pragma once
#include "engine/scene/Node.h"

namespace engine {

// A container meant for grid effects over its children. No grid effect is
// run on one in this game, so it draws, orders and hit-tests its children
// exactly as a plain node does; it exists so that scenes built around one
// keep their shape.
class GridNode : public Node {
public:
    static GridNode* create();
};

}  // namespace engine

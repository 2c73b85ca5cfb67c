#pragma once
#include "engine/scene/Node.h"

namespace engine {

// A full-window container placed by its origin.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine

#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of what the director runs; the size of the window's design space.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    bool isScene() const override { return true; }
    // Transitions are scenes that hand over to another scene.
    virtual bool isTransition() const { return false; }
};

}  // namespace engine

#pragma once

namespace engine {

// Where the scene graph's drawing goes. Backends: SDL and null.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine

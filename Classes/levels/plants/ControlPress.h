#pragma once
#include <string>

namespace engine {
class FiniteTimeAction;
}

// A switch or pipe handle pressed down: it squeezes to 0.8 of its fitted
// scale in `squeeze` seconds, shows `picture` and comes back up as long
// again, keeping that picture.
class ControlPress {
public:
    static engine::FiniteTimeAction* create(const std::string& picture, float squeeze);
};

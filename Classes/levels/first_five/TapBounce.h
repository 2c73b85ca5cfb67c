#pragma once
#include <functional>

#include "engine/base/Math.h"

namespace engine {
class Node;
}

// The press feedback of a picked item or a button: its actions stop, it
// squeezes to k x base in 0.2 s and returns to its rest scale in 0.2 s;
// a button then does its work, after a further delay where it has one.
class TapBounce {
public:
    static void run(engine::Node* node, float k, engine::Vec2 base, engine::Vec2 rest, std::function<void()> then = {},
                    float thenDelay = 0);
    // A picked item: a uniform squeeze to 0.8 x FitMean, back to (FitX, FitY).
    static void item(engine::Node* node);
};

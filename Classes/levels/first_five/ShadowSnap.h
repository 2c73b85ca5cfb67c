#pragma once
#include "engine/base/Math.h"

namespace engine {
class Sprite;
}

// A puzzle piece dragged onto its shadow: within the radius it takes the
// shadow's place, squashes once to show it sits, is marked done, and the
// shadow goes once the squash is over.
class ShadowSnap {
public:
    static constexpr float kRadius = 20;

    // True when the piece was placed now; a done piece, or one farther than
    // the radius from its shadow (in their common parent), is left as it is.
    static bool place(engine::Sprite* piece, engine::Sprite* shadow, engine::Vec2 restScale);
};

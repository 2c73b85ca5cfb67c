#pragma once

namespace engine {
class Node;
}

// The idle wobble of an item waiting to be collected: a squash one way, the
// other way, back, and a pause drawn once per start, so items wobble out of
// step and each keeps its own rhythm until its wobble is started again. The
// scales are absolute, not fitted: 0.9 and 1 in the levels, the litter's own
// size on the map.
class JellyWobble {
public:
    // Starts the wobble on `item` and returns its pause in seconds.
    static float start(engine::Node* item);
    // The same between the scales `low` and `high`.
    static float startScaled(engine::Node* item, float low, float high);
};

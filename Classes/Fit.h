#pragma once
#include "engine/base/Math.h"

namespace engine {
class Node;
}

// The fit to the window, computed at each use from the window size the
// engine reports. After launch that size is the design size, so every factor
// comes to 1 and the stretching is the view's; the rules stay so that the
// layout reads as it was authored.
float FitX();
float FitY();
float FitMean();
engine::Vec2 DesignPos(float x, float y);
void FitScale(engine::Node* node);

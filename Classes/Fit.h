#pragma once
#include <vector>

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
// The middle of the window, where the scenes put their backdrops and their
// centre bursts.
engine::Vec2 WindowCentre();
engine::Vec2 DesignPos(float x, float y);
engine::Vec2 DesignPos(engine::Vec2 p);
// A level's table of design points, each placed as DesignPos places one.
std::vector<engine::Vec2> DesignPos(const std::vector<engine::Vec2>& points);
void FitScale(engine::Node* node);

#pragma once
#include <string>

#include "Canvas.h"

namespace pack {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// Draws one of the named looks ("bin", "button", "tree-crown", ...) into the
// box; the label, when not empty, is written large on things that carry one
// (buttons, signs, sites). False for an unknown look.
bool drawLook(Canvas& c, Box b, const std::string& look, Colour colour, const std::string& label);

// The file name written small along the bottom edge.
void drawName(Canvas& c, const std::string& name);

}  // namespace pack

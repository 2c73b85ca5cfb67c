#pragma once
#include <string>

#include "Looks.h"

namespace pack {

// The garden's playground and its tools: the park, the horse swing, the
// slide, the swing and the bench (each at its garden size and as a close-up),
// and the pieces the chores handle. False for a look that is not one of them.
bool drawGardenLook(Canvas& c, Box b, const std::string& look, Colour colour, const std::string& label);

}  // namespace pack

#pragma once
#include <string>

#include "Looks.h"

namespace pack {

// The level props that have a shape of their own (the hint hand, the tools
// as held, vehicles, the road's backdrop and line): drawn with Cairo paths.
// False for a look that is not a prop.
bool drawProp(Canvas& c, Box b, const std::string& look, Colour colour);

}  // namespace pack

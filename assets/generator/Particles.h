#pragma once
#include <string>

#include "Canvas.h"

namespace pack {

// Writes a particle plist in the particle editors' XML property-list layout.
// Styles: "sparkle" (a short burst of stars), "burst" (a larger, falling
// burst in many colours), "smoke" (an endless, rising plume), "steam" (puffs
// pushed down out of a nozzle) and "mist" (a soft cone of spray upwards).
bool writeParticlePlist(const std::string& path, const std::string& style, Colour colour, const std::string& texture);

}  // namespace pack

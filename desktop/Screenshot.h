#pragma once
#include <string>

namespace engine {
class Renderer;
}

namespace desktop {

// Saves what the renderer shows now as a PNG file. False, with the reason,
// when the renderer has no pixels to give or the file cannot be written.
bool saveScreenshot(engine::Renderer& renderer, const std::string& path, std::string& error);

}  // namespace desktop

#pragma once

namespace engine {

// Installs SDL_image as the engine's image codec and SDL_ttf as its font
// rasterizer. Once per process: later calls keep the ones installed, which
// decodes running on worker threads may be using.
void installSdlCodecs();

}  // namespace engine

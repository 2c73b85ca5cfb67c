#include "desktop/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace desktop {

bool saveScreenshot(engine::Renderer& renderer, const std::string& path, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer.readPixels(rgba, w, h) || w <= 0 || h <= 0 ||
        rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        error = "the renderer gave no pixels to save";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = "cannot write '" + path + "': " + SDL_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace desktop

/*
 * Reads the renderer's pixels back as four bytes each and passes them to the engine's PNG writer.
 */
#include "desktop/Screenshot.h"

#include <cstdint>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"

namespace desktop {

bool saveScreenshot(engine::Renderer& renderer, const std::string& path, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // The size is checked because savePng gets only a bare pointer: 1024x768 needs 3145728 bytes.
    if (!renderer.readPixels(rgba, w, h) || w <= 0 || h <= 0 ||
        rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        error = "the renderer gave no pixels to save";
        return false;
    }
    std::string why;
    if (engine::ImageCodec::get().savePng(path, w, h, rgba.data(), why)) return true;
    error = "cannot write '" + path + "': " + why;
    return false;
}

}  // namespace desktop

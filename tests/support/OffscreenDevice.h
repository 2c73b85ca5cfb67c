#pragma once
#include <memory>
#include <string>

namespace engine {
class SdlContext;
class SdlRenderer;
}  // namespace engine

namespace testing_support {

// A real SDL renderer for pixel tests: SDL's offscreen driver (or a software
// surface), hidden, installed as the director's renderer, keeping every frame
// it shows for reading back. Open it in a test
// and skip when it cannot be had:
//   if (!device.open(64, 48)) GTEST_SKIP() << device.whyNot();
class OffscreenDevice {
public:
    enum class Needs { AnyRenderer, CustomBlend };

    OffscreenDevice();
    ~OffscreenDevice();
    OffscreenDevice(const OffscreenDevice&) = delete;
    OffscreenDevice& operator=(const OffscreenDevice&) = delete;

    // Width and height 0 take the context's default size.
    bool open(int width, int height, Needs needs = Needs::AnyRenderer);
    const std::string& whyNot() const { return _whyNot; }
    engine::SdlRenderer* renderer() const { return _renderer.get(); }
    // Takes the renderer away from the director first, so the order in which
    // a test drops its driver and its device does not matter.
    void close();

private:
    std::unique_ptr<engine::SdlContext> _context;
    std::unique_ptr<engine::SdlRenderer> _renderer;
    std::string _whyNot;
};

}  // namespace testing_support

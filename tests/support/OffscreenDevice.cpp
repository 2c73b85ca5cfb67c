/*
 * Gives tests a hidden SDL window with a real renderer and installs that renderer in the director.
 * open either leaves it installed or returns false with the reason noted, and close undoes it; the
 * destructor closes as well.
 */
#include "tests/support/OffscreenDevice.h"

#include "engine/app/Director.h"
#include "engine/render/sdl/SdlContext.h"
#include "engine/render/sdl/SdlRenderer.h"

using namespace engine;

namespace testing_support {

OffscreenDevice::OffscreenDevice() = default;
OffscreenDevice::~OffscreenDevice() { close(); }

bool OffscreenDevice::open(int width, int height, Needs needs) {
    close();
    SdlContext::Options o;
    if (width > 0) o.width = width;
    if (height > 0) o.height = height;
    o.hidden = true;
    _context = SdlContext::create(o);
    if (!_context) {
        _whyNot = "no SDL renderer at all on this machine";
        return false;
    }
    _renderer = std::make_unique<SdlRenderer>(_context->getRenderer());
    // Checks read the last frame after it was shown.
    _renderer->setCaptureEveryFrame(true);
    if (needs == Needs::CustomBlend && !_renderer->supportsCustomBlend()) {
        _whyNot = "this SDL renderer has no custom blend modes";
        close();
        return false;
    }
    Director::getInstance()->setRenderer(_renderer.get());
    return true;
}

void OffscreenDevice::close() {
    // Detaches the renderer if the director still uses this one; another renderer installed since
    // then stays. Asking hasInstance first avoids creating a director just to close.
    if (_renderer && Director::hasInstance() && Director::getInstance()->getRenderer() == _renderer.get())
        Director::getInstance()->setRenderer(nullptr);
    // The renderer was built on the context's SDL renderer, so it has to go before the context.
    _renderer.reset();
    _context.reset();
}

}  // namespace testing_support

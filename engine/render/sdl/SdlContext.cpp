#include "engine/render/sdl/SdlContext.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
bool gGlLoaded = false;

bool initVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // The GL driver stays loaded for the run: windows come and go (the tests
    // make many), and each unload of Mesa's driver loses memory inside it.
    if (!gGlLoaded) gGlLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    return true;
}
}  // namespace

std::unique_ptr<SdlContext> SdlContext::create(const Options& options) {
    std::unique_ptr<SdlContext> ctx(new SdlContext());
    if (ctx->openWindow(options)) return ctx;
    if (ctx->_ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);  // unloads the GL driver with it
        ctx->_ownsVideo = false;
        gGlLoaded = false;
    }
    // No display (or no renderer for it): the offscreen driver needs none.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || SDL_strcmp(driver, "offscreen") != 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (ctx->openWindow(options)) return ctx;
    }
    if (ctx->openSurface(options)) return ctx;
    logWarning("SdlContext: no way to draw (%s)", SDL_GetError());
    return nullptr;
}

bool SdlContext::openWindow(const Options& o) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!initVideo()) return false;
        _ownsVideo = true;
    }
    // Frames are drawn straight into the window. A hidden one is only ever
    // read back, and then its alpha is part of the picture; a shown one
    // keeps an opaque visual, so a desktop never shows through it.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, o.hidden ? 8 : 0);
    Uint32 flags = o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!_window) return false;
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, -1, rflags);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (_renderer) return true;
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
}

bool SdlContext::openSurface(const Options& o) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_surface) return false;
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer) {
        logWarning("SdlContext: no video device; drawing with the software renderer on a surface");
        return true;
    }
    SDL_FreeSurface(_surface);
    _surface = nullptr;
    return false;
}

std::string SdlContext::getRendererName() const {
    SDL_RendererInfo info{};
    if (_renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && info.name) return info.name;
    return {};
}

SdlContext::~SdlContext() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_surface) SDL_FreeSurface(_surface);
    // The video subsystem stays up (see initVideo); SDL_Quit ends it.
}

}  // namespace engine

#pragma once
#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

// A window with its SDL renderer. Tries, in order: the current video driver
// (a real window when there is a display), SDL's offscreen driver, and a
// software renderer on a plain surface, so drawing always works headless.
class SdlContext {
public:
    struct Options {
        std::string title = "cleanup";
        int width = 1024, height = 768;
        bool hidden = false;  // no window shown even when there is a display
        bool resizable = false;
        bool vsync = false;
    };

    // Null (and logged) only when no path at all can draw.
    static std::unique_ptr<SdlContext> create(const Options& options);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    SDL_Window* getWindow() const { return _window; }
    SDL_Renderer* getRenderer() const { return _renderer; }
    // "opengl", "opengles2", "software", ...
    std::string getRendererName() const;
    bool isSoftwareSurface() const { return _surface != nullptr; }

private:
    SdlContext() = default;
    bool openWindow(const Options& o);
    bool openSurface(const Options& o);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    bool _ownsVideo = false;
};

}  // namespace engine

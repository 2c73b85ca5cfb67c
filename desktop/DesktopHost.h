#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <ostream>

#include "desktop/AdOverlay.h"
#include "desktop/HostOptions.h"
#include "desktop/InputRouter.h"
#include "desktop/Replay.h"
#include "desktop/Trace.h"
#include "desktop/WindowEvents.h"
#include "engine/app/EngineRuntime.h"

namespace engine {
class Application;
class NullRenderer;
class Renderer;
class SdlContext;
class SdlRenderer;
}  // namespace engine

namespace desktop {

class Dialogs;
class HostServices;
class OverlayRenderer;

// Plays the phone app's part: starts the game through the library's init
// entry and the application callbacks, turns the window's events into touches,
// keys, background and foreground, runs the frame loop, and offers the host
// methods. One run per object; the engine is left as a fresh process has it.
class DesktopHost : private WindowEvents::Sink {
public:
    static constexpr int kWindowWidth = 1024, kWindowHeight = 768;
    // The frame before which the banner callback is made, as a phone host
    // does once its banner has loaded, shortly after start.
    static constexpr int kBannerFrame = 30;
    // The longest step a measured frame may take, so coming back from a
    // stall is not one huge jump.
    static constexpr float kMaxStep = 0.1f;

    // Exit codes of run().
    static constexpr int kOk = 0, kFailed = 1, kBadInput = 2;

    DesktopHost(HostOptions options, std::ostream& err);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    int run();
    // For a program that ends as soon as the run does: run() then saves what
    // the run leaves behind and leaves the engine, the window and the
    // drawing context up, for the end of the process to take down.
    void setProcessEndsWithRun(bool ends) { _processEndsWithRun = ends; }

private:
    // The run itself; run() then saves, and shuts down or not.
    int play();
    bool prepareFiles();
    bool checkOutputs();
    bool openTrace();
    bool loadReplay();
    void planRun();
    // Headless: the null renderer. Else SDL's video, refused without a
    // display, and a null renderer until the window is made.
    bool openVideo();
    // The window and its device renderer, once the game has launched.
    bool openWindow();
    // A device renderer on the context, drawing the director's design size,
    // that takes over the frames from the null renderer.
    void openRenderer();
    // The director's frames go through `inner` from now on, the ad on top.
    void setRenderer(engine::Renderer& inner);
    // Draws the last frame once more on a device and keeps its picture.
    engine::Renderer* drawShot();
    bool openOffscreen();
    void installEngineHooks();
    bool launch();
    void loop();
    // What the window's events come to.
    void touch(engine::TouchPhase phase, const engine::Vec2& pixel) override;
    void key(engine::EventKeyboard::KeyCode code, bool pressed) override;
    void resized(const engine::Size& window) override;
    void background() override;
    void foreground() override;
    void quit() override;
    void playReplay(int frame);
    bool finish();
    // Writes the saved values, as a phone app does when it exits.
    void save();
    void shutdown();

    HostOptions _options;
    std::ostream& _err;
    // From the start of run() to shutdown().
    std::optional<engine::EngineRuntime> _engine;
    Trace _trace;
    std::optional<Replay> _replay;
    AdOverlay _ad;
    InputRouter _input{_ad};
    WindowEvents _events{*this};
    std::unique_ptr<engine::SdlContext> _context;
    std::unique_ptr<engine::SdlRenderer> _renderer;
    // A headless run draws nothing until a picture is wanted.
    std::unique_ptr<engine::NullRenderer> _null;
    std::unique_ptr<OverlayRenderer> _overlay;
    std::unique_ptr<Dialogs> _dialogs;
    std::unique_ptr<HostServices> _services;
    engine::Application* _app = nullptr;
    std::string _windowTitle;  // the view's, once the game has opened it
    int _frame = 0;
    int _lastFrame = 0;  // 0: until the player quits
    bool _quit = false;
    bool _processEndsWithRun = false;
};

}  // namespace desktop

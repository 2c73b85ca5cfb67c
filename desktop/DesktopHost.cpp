#include "desktop/DesktopHost.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <typeinfo>

#include "desktop/AssetPackLookup.h"
#include "desktop/AutoDialogs.h"
#include "desktop/HostServices.h"
#include "desktop/OverlayRenderer.h"
#include "desktop/PathChecks.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlDialogs.h"
#include "desktop/TracingAudioBackend.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TypeName.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlCodecs.h"
#include "engine/render/sdl/SdlContext.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "host/LibraryEntry.h"

namespace fs = std::filesystem;
using engine::Director;
using engine::EventKeyboard;
using engine::TouchPhase;

namespace desktop {

namespace {
constexpr const char* kAppName = kProgramName;

// Scenes carry no name of their own: a plain scene is known by the game's
// layer inside it.
std::string describeScene(engine::Scene* scene) {
    if (!scene) return "none";
    if (!scene->getName().empty()) return scene->getName();
    std::string type = engine::typeName(typeid(*scene));
    if (type != "engine::Scene" || scene->getChildren().empty()) return type;
    engine::Node* first = scene->getChildren().front();
    return first->getName().empty() ? engine::typeName(typeid(*first)) : first->getName();
}
}  // namespace

DesktopHost::DesktopHost(HostOptions options, std::ostream& err) : _options(std::move(options)), _err(err) {}

DesktopHost::~DesktopHost() { shutdown(); }

int DesktopHost::run() {
    const int code = play();
    if (_processEndsWithRun)
        save();
    else
        shutdown();
    return code;
}

int DesktopHost::play() {
    _engine.emplace();
    engine::installSdlCodecs();
    if (!prepareFiles() || !checkOutputs() || !openTrace() || !loadReplay()) return kBadInput;
    planRun();
    installEngineHooks();
    if (!openVideo()) return kFailed;
    if (!launch()) return kFailed;
    if (!openWindow()) return kFailed;
    loop();
    engine::log("cleanup: the run ends after frame %d", _frame);
    const bool saved = finish();
    return saved ? kOk : kFailed;
}

bool DesktopHost::prepareFiles() {
    std::error_code ec;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!_options.assetsDir.empty() && !fs::is_directory(_options.assetsDir, ec)) {
        _err << kAppName << ": --assets: '" << _options.assetsDir << "' is not a directory\n";
        return false;
    }
    const std::string assets = _options.assetsDir.empty() ? defaultAssetsDir() : _options.assetsDir;
    if (!fs::is_directory(assets, ec))
        engine::logWarning("cleanup: no assets at %s; the game's pictures show as placeholders", assets.c_str());
    // Absolute, so a later change of the working directory finds the same files.
    files->setResourceRoot(fs::absolute(assets, ec).string());

    std::string writable = _options.writableDir;
    if (writable.empty()) writable = engine::FileUtils::userDataDirectory(kAppName);
    if (writable.empty()) {
        engine::logWarning("cleanup: neither XDG_DATA_HOME nor HOME is set; saving to %s",
                           files->getWritablePath().c_str());
        return true;
    }
    // Saves fail quietly once the game runs: refuse a folder that cannot take them now.
    if (const std::string problem = writableFolderProblem(writable); !problem.empty()) {
        _err << kAppName << ": " << (_options.writableDir.empty() ? "the data folder" : "--writable") << ": " << problem
             << "\n";
        return false;
    }
    files->setWritablePath(fs::absolute(writable, ec).string());
    return true;
}

bool DesktopHost::checkOutputs() {
    const std::pair<const char*, const std::string&> outputs[] = {{"--screenshot", _options.screenshotFile},
                                                                  {"--trace", _options.traceFile}};
    for (const auto& [option, path] : outputs) {
        if (path.empty() || (path == "-" && std::string(option) == "--trace")) continue;
        if (const std::string problem = outputFileProblem(path); !problem.empty()) {
            _err << kAppName << ": " << option << ": " << problem << "\n";
            return false;
        }
    }
    return true;
}

bool DesktopHost::openTrace() {
    std::string error;
    if (_options.traceFile.empty() || _trace.open(_options.traceFile, error)) return true;
    _err << kAppName << ": --trace: cannot write '" << _options.traceFile << "': " << error << "\n";
    return false;
}

bool DesktopHost::loadReplay() {
    if (_options.replayFile.empty()) return true;
    std::string error;
    _replay = Replay::load(_options.replayFile, error);
    if (!_replay) _err << kAppName << ": --replay: " << error << "\n";
    return _replay.has_value();
}

void DesktopHost::planRun() {
    const FramePlan plan = planFrames(_options, _replay ? _replay->lastFrame() : 0);
    _lastFrame = plan.lastFrame;
    if (!plan.warning.empty()) _err << kAppName << ": warning: " << plan.warning << "\n";
}

void DesktopHost::installEngineHooks() {
    engine::setLogHook([this](const std::string& line) { _trace.write("log", line); });
    // The game's debug lines are many; they stay in the trace unless asked for.
    engine::setStderrLevel(_options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    engine::UserDefault::setStoreObserver(
        [this](const std::string& key, const std::string& value) { _trace.write("store", key + " " + value); });
    Director::getInstance()->setSceneObserver(
        [this](engine::Scene* scene) { _trace.write("scene", describeScene(scene)); });

    // Without a seed the run still can be repeated: the trace tells the seed.
    const uint64_t seed = _options.seed ? *_options.seed : std::random_device{}();
    engine::Random::seed(seed);
    _trace.write("seed", std::to_string(seed));
}

bool DesktopHost::openVideo() {
    if (_options.headless) {
        // Nobody is looking until the screenshot: no GL context, and
        // what goes into render targets is kept for the device opened then.
        _null = std::make_unique<engine::NullRenderer>(engine::Size{kWindowWidth, kWindowHeight});
        _null->setKeepTargets(!_options.screenshotFile.empty());
        setRenderer(*_null);
        _dialogs = std::make_unique<AutoDialogs>();
        return true;
    }
    const char* driver =
        SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
        _err << kAppName << ": no display to open a window on";
        if (!driver) _err << " (" << SDL_GetError() << ")";
        _err << ".\n" << noDisplayHint(_options.program);
        return false;
    }
    // The game launches before its window is made (see openWindow); what it
    // draws into render targets meanwhile is kept for the device.
    _null = std::make_unique<engine::NullRenderer>(engine::Size{kWindowWidth, kWindowHeight});
    _null->setKeepTargets(true);
    setRenderer(*_null);
    _dialogs = std::make_unique<SdlDialogs>([this] { return _context ? _context->getWindow() : nullptr; });
    return true;
}

bool DesktopHost::openWindow() {
    if (_options.headless) return true;
    // Making the drawing context is most of a launch; the first scene's
    // pictures decode on worker threads meanwhile, so that its first frame
    // waits for none of them.
    engine::TextureCache::getInstance()->decodeAhead();
    engine::SdlContext::Options o;
    o.title = _windowTitle.empty() ? kAppName : _windowTitle;
    o.width = kWindowWidth;
    o.height = kWindowHeight;
    o.resizable = true;
    o.vsync = true;
    _context = engine::SdlContext::create(o);
    if (!_context || !_context->getWindow()) {
        _err << kAppName << ": cannot open a window to draw in (" << SDL_GetError() << ")\n";
        return false;
    }
    openRenderer();
    // The view was made at the size asked for; a window manager may have
    // given the window another.
    int w = kWindowWidth, h = kWindowHeight;
    SDL_GetWindowSize(_context->getWindow(), &w, &h);
    if (w != kWindowWidth || h != kWindowHeight) resized({static_cast<float>(w), static_cast<float>(h)});
    return true;
}

void DesktopHost::openRenderer() {
    _renderer = std::make_unique<engine::SdlRenderer>(_context->getRenderer());
    _renderer->setDesignSize([] { return Director::getInstance()->getWinSize(); });
    _renderer->setClearColor(_overlay->getClearColor());
    if (_null) _null->replayTargets(*_renderer);
    setRenderer(*_renderer);
    // Nothing draws through it any more, and what it kept is on the device.
    _null.reset();
}

void DesktopHost::setRenderer(engine::Renderer& inner) {
    _overlay = std::make_unique<OverlayRenderer>(inner);
    _overlay->setClearColor(inner.getClearColor());
    _overlay->setPainter([this](engine::Renderer& r) { _ad.draw(r, Director::getInstance()->getWinSize()); });
    Director::getInstance()->setRenderer(_overlay.get());
}

bool DesktopHost::openOffscreen() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    engine::SdlContext::Options o;
    o.title = kAppName;
    o.width = kWindowWidth;
    o.height = kWindowHeight;
    o.hidden = true;
    _context = engine::SdlContext::create(o);
    if (!_context) return false;
    openRenderer();
    return true;
}

engine::Renderer* DesktopHost::drawShot() {
    if (!_renderer) {
        if (!openOffscreen()) return nullptr;
        // Nothing was decoded for the null renderer: all of it at once now.
        engine::TextureCache::getInstance()->decodeAhead();
    }
    _overlay->captureNextFrame();
    Director::getInstance()->redraw();
    return _overlay.get();
}

bool DesktopHost::launch() {
    // A headless run has nobody listening: its sounds are followed on the
    // frame clock instead of played on a device that keeps real time. The
    // trace writes what was played; no log of it is kept besides, which a
    // long run would grow without end.
    std::unique_ptr<engine::AudioBackend> device;
    if (_options.headless)
        device = std::make_unique<engine::RecordingAudioBackend>([] { return Director::getInstance()->getTotalTime(); },
                                                                 false);
    else
        device = std::make_unique<engine::SdlAudioBackend>();
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<TracingAudioBackend>(std::move(device), _trace));

    _services = std::make_unique<HostServices>(
        _trace, *_dialogs, _ad, HostServices::Actions{[this] { _quit = true; }, [this] { _input.pressBack(); }});
    _services->install();

    // The launch callback opens the view by its title: the window is made
    // after the launch, under that title and at the view's size.
    engine::View::setFactory([this](const std::string& title) {
        _windowTitle = title;
        return engine::View::createWithFrameSize(title, {kWindowWidth, kWindowHeight});
    });

    game_library_init(nullptr);
    _app = engine::Application::getInstance();
    if (!_app) {
        _err << kAppName << ": the game library made no application\n";
        return false;
    }
    _app->initGLContextAttrs();
    if (!_app->applicationDidFinishLaunching()) {
        _err << kAppName << ": the game did not finish launching\n";
        return false;
    }
    return true;
}

void DesktopHost::loop() {
    Director* director = Director::getInstance();
    const int lastFrame = _lastFrame;
    // Replays and headless runs step exact frames, so they play the same
    // every time; a player's window steps the time that really passed.
    const bool fixedStep = _options.headless || _replay.has_value();
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());

    while (!_quit && (lastFrame == 0 || _frame < lastFrame)) {
        SDL_Event e;
        while (SDL_WasInit(SDL_INIT_EVENTS) && SDL_PollEvent(&e)) _events.handle(e);
        if (_quit) break;
        if (!_options.headless && !_replay && !director->isAnimating()) {
            // In the background: wait for the window to come back. A headless
            // run counts on, so that it always ends, and so does a replay,
            // which brings the game back itself.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }

        _trace.setFrame(++_frame);
        playReplay(_frame);
        if (_frame == kBannerFrame) _services->bannerLoaded();

        const Uint64 now = SDL_GetPerformanceCounter();
        const float interval = director->getAnimationInterval();
        const float measured = static_cast<float>(static_cast<double>(now - last) / ticks);
        last = now;
        director->mainLoop(fixedStep ? interval : std::clamp(measured, 0.0f, kMaxStep));
        _ad.tick();

        if (!_options.headless && (lastFrame == 0 || _frame < lastFrame)) {
            // Vsync paces a 60 Hz screen; this keeps faster screens at the
            // game's own rate. After the last frame nothing is to be paced.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
            if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
        }
    }
}

void DesktopHost::touch(TouchPhase phase, const engine::Vec2& pixel) { _input.touch(phase, pixel); }

void DesktopHost::key(EventKeyboard::KeyCode code, bool pressed) { _input.key(code, pressed); }

void DesktopHost::resized(const engine::Size& window) {
    if (engine::View* view = Director::getInstance()->getOpenGLView()) view->setFrameSize(window);
}

void DesktopHost::background() {
    _trace.write("host", "background");
    _app->applicationDidEnterBackground();
    // A phone app may be ended while in the background without warning.
    engine::UserDefault::getInstance()->flushIfDirty();
}

void DesktopHost::foreground() {
    _trace.write("host", "foreground");
    _app->applicationWillEnterForeground();
}

void DesktopHost::quit() { _quit = true; }

void DesktopHost::playReplay(int frame) {
    if (!_replay) return;
    using Kind = Replay::Event::Kind;
    for (const Replay::Event& e : _replay->eventsAt(frame)) {
        switch (e.kind) {
            case Kind::Back: _input.pressBack(); continue;
            case Kind::Background: _events.sendToBackground(); continue;
            case Kind::Foreground: _events.bringToForeground(); continue;
            case Kind::Down:
            case Kind::Move:
            case Kind::Up: break;
        }
        const engine::Vec2 pixel = Director::getInstance()->convertToUI(e.point);
        const TouchPhase phase = e.kind == Kind::Down   ? TouchPhase::BEGAN
                                 : e.kind == Kind::Move ? TouchPhase::MOVED
                                                        : TouchPhase::ENDED;
        _events.fingerTouch(phase, pixel);
    }
}

bool DesktopHost::finish() {
    if (_options.screenshotFile.empty()) return true;
    // What drawing the picture may log is the host's business: the trace
    // reads the same with a screenshot or without.
    engine::setLogHook({});
    std::string error;
    engine::Renderer* shot = drawShot();
    if (!shot)
        error = std::string("cannot open a device to draw the picture (") + SDL_GetError() + ")";
    else if (saveScreenshot(*shot, _options.screenshotFile, error))
        return true;
    _err << kAppName << ": --screenshot: " << error << "\n";
    return false;
}

void DesktopHost::save() {
    // As a phone app does when it exits. The trace is written line by line.
    if (_engine && _app) engine::UserDefault::getInstance()->flushIfDirty();
}

void DesktopHost::shutdown() {
    if (!_engine) return;
    save();
    // The engine lets go of the devices before they close.
    _engine.reset();
    _services.reset();
    _dialogs.reset();
    _overlay.reset();
    _renderer.reset();
    _null.reset();
    _context.reset();
    _trace.close();
}

}  // namespace desktop

/*
 * Boots the whole game inside a test and shuts it down again. The base driver sets up the engine;
 * the constructor then resets the game's globals, points file access at the writable directory and
 * the assets, registers the host methods and runs the launch callbacks, so the first frame finds
 * these in place. The registered host methods append to a list that tests count afterwards.
 */
#include "tests/support/GameDriver.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/GameApplication.h"
#include "Classes/Globals.h"
#include "Classes/mHelper.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/host/HostRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "host/LibraryEntry.h"

using namespace engine;

namespace testing_support {

namespace {
// Host methods without arguments or result. A name has to be spelt exactly as the game calls it,
// or the call is not recorded.
const char* const kVoidHostMethods[] = {
    "showFullAd",       "showExitDialog", "OpenKeyBackDialog", "ShowShareDailog", "moreApps",     "rateus",
    "SaveImageToAlbum", "showRewardedAd", "showBanner",        "hideBanner",      "showBoxAd",    "hideBoxAd",
    "GotoPart",         "startPlaying",   "stopPlaying",       "startRecording",  "stopRecording"};
}  // namespace

GameDriver::GameDriver() : GameDriver(Options{}) {}

GameDriver::GameDriver(const Options& options) : EngineDriver(options.window, options.seed) {
    // Globals and cached skeletons can outlive a driver, so values from an earlier test are
    // dropped before the launch can read them.
    resetGlobals();
    mHelper::clearSkeletonCache();
    _writable = options.writableDir.empty() ? _scratch.path() : options.writableDir;

    FileUtils* files = FileUtils::getInstance();
    files->reset();
    files->setWritablePath(_writable);
    // CLEANUP_ASSETS names a directory of real assets to play with instead
    // of the generated pack.
    if (const char* real = std::getenv("CLEANUP_ASSETS"); real && *real) {
        files->setResourceRoot(real);
    } else {
        files->setResourceRoot(AssetStrictMode::defaultPackDir());
        _strict = std::make_unique<AssetStrictMode>();
    }
    // Done before the launch, so that host calls made during it are recorded too.
    registerHost(options);

    // The launch makes its own view, as on a platform whose glue has none.
    Director::getInstance()->setOpenGLView(nullptr);
    const Size window = options.window;
    // The size is captured by value because the factory stays registered after the constructor's
    // options are gone.
    View::setFactory([window](const std::string& title) { return View::createWithFrameSize(title, window); });

    game_library_init(nullptr);
    Application* app = Application::getInstance();
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
    step();
}

GameDriver::~GameDriver() {
    // As the app does when it goes; then the engine's run ends, the game's
    // scenes with it, before the game's own caches and globals are dropped.
    UserDefault::getInstance()->flushIfDirty();
    endEngine();
    mHelper::clearSkeletonCache();
    // Reports missing assets after the engine's run has ended, so lookups made while the scenes
    // were torn down are covered as well.
    _strict.reset();
    resetGlobals();
}

void GameDriver::registerHost(const Options& options) {
    HostRegistry* host = HostRegistry::getInstance();
    // Leaves out the boolean method below too, not just the table.
    if (options.missingHostMethods.count("*")) return;
    for (const char* name : kVoidHostMethods) {
        if (options.missingHostMethods.count(name)) continue;
        std::string method = name;
        // The callback holds this and its own copy of the name. It must not outlive the driver:
        // the destructor ends the engine's run, which drops the host methods, before the call list
        // is destroyed.
        host->registerStaticMethod(GameApplication::kHostActivityClass, method, "()V",
                                   HostRegistry::voidMethod([this, method] {
                                       _hostCalls.push_back({method, "()V"});
                                   }));
    }
    const bool loaded = options.hostRewardedVideoLoaded;
    // Kept apart from the table because it returns a value; the answer is fixed when the driver is
    // built.
    if (!options.missingHostMethods.count("isRewardedVideoLoaded"))
        host->registerStaticMethod(GameApplication::kHostActivityClass, "isRewardedVideoLoaded", "()Z",
                                   HostRegistry::booleanMethod([this, loaded] {
                                       _hostCalls.push_back({"isRewardedVideoLoaded", "()Z"});
                                       return loaded;
                                   }));
}

void GameDriver::bannerLoaded(float v) {
    // The signature (F)V means one float and no result, and the argument list has to agree with
    // it.
    HostRegistry::getInstance()->callStaticMethod(GameApplication::kHostActivityClass, "BannerAdLoaded", "(F)V",
                                                  {HostValue{v}});
}

void GameDriver::enterBackground() {
    Application::getInstance()->applicationDidEnterBackground();
    // Comes after the app's own callback, so values changed by that callback are written out as
    // well.
    UserDefault::getInstance()->flushIfDirty();
}

void GameDriver::enterForeground() { Application::getInstance()->applicationWillEnterForeground(); }

int GameDriver::hostCallCount(const std::string& method) const {
    // Counts by name from boot on, whatever the signature; calls made during the launch are
    // included.
    return static_cast<int>(
        std::count_if(_hostCalls.begin(), _hostCalls.end(), [&](const HostCall& c) { return c.method == method; }));
}

}  // namespace testing_support

#include "Classes/GameApplication.h"

#include <cmath>

#include "Classes/Globals.h"
#include "Classes/MainScreen.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/host/HostRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

using namespace engine;

namespace {
constexpr const char* kDebugPrefix = "HostCall";
}

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

GameApplication* GameApplication::getInstance() { return static_cast<GameApplication*>(Application::getInstance()); }

void GameApplication::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    View::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(View::create("SampleProject"));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60);

    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({files->getWritablePath()});

    View* view = director->getOpenGLView();
    const Size frame = view->getFrameSize();
    const float w = frame.width < frame.height ? 768.0f : 1024.0f;
    const float h = frame.width > frame.height ? 768.0f : 1024.0f;
    view->setDesignResolutionSize(w, h, ResolutionPolicy::EXACT_FIT);

    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("bg.mp3", true);
    audio->setBackgroundMusicVolume(kMusicVolume);

    director->runWithScene(MainScreen::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance()->pauseBackgroundMusic();
    AudioEngine::getInstance()->pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance()->resumeBackgroundMusic();
    AudioEngine::getInstance()->resumeAllEffects();
}

// --- host calls ----------------------------------------------------------

bool GameApplication::callHost(const char* method, const char* signature, const char* debugSuffix, bool* result) {
    StaticMethodInfo info;
    if (!HostRegistry::getInstance()->getStaticMethodInfo(info, kHostActivityClass, method, signature)) return false;
    HostValue value = info.method({});
    if (result) {
        const bool* b = std::get_if<bool>(&value);
        *result = b && *b;
    }
    if (debugSuffix) log("%s-%s", kDebugPrefix, debugSuffix);
    return true;
}

void GameApplication::ShowFullAd() { callHost("showFullAd", "()V", "ShowFullAd"); }
void GameApplication::ExitPopUp() { callHost("showExitDialog", "()V", "ExitPopUp"); }
void GameApplication::OpenKeyBackDialog() { callHost("OpenKeyBackDialog", "()V", "OpenKeyBackDialog"); }
void GameApplication::ShowShareDailog() { callHost("ShowShareDailog", "()V", "Share Dailog"); }
void GameApplication::MoreApps() { callHost("moreApps", "()V", "MoreApps"); }
void GameApplication::rateus() { callHost("rateus", "()V", "MoreApps"); }
void GameApplication::SaveImageToAlbum() { callHost("SaveImageToAlbum", "()V", "Share Dailog"); }
void GameApplication::ShowRewardedAd() { callHost("showRewardedAd", "()V", "ShowRewardedAd"); }

bool GameApplication::isRewardedVideoLoaded() {
    bool loaded = false;
    callHost("isRewardedVideoLoaded", "()Z", nullptr, &loaded);
    return loaded;
}

void GameApplication::ShowBannerAd() { callHost("showBanner", "()V", nullptr); }
void GameApplication::HideBannerAd() { callHost("hideBanner", "()V", nullptr); }
void GameApplication::showBoxAd() { callHost("showBoxAd", "()V", nullptr); }
void GameApplication::hideBoxAd() { callHost("hideBoxAd", "()V", nullptr); }
void GameApplication::GotoPart() { callHost("GotoPart", "()V", "GotoPart"); }
void GameApplication::startPlaying() { callHost("startPlaying", "()V", nullptr); }
void GameApplication::stopPlaying() { callHost("stopPlaying", "()V", nullptr); }
void GameApplication::startRecording() { callHost("startRecording", "()V", nullptr); }
void GameApplication::stopRecording() { callHost("stopRecording", "()V", nullptr); }

void GameApplication::BannerAdLoaded(float v) {
    log("Banner Ad Loaded %f", v);
    // A ratio that is not a number would poison every later read of it.
    if (!std::isfinite(v)) {
        logWarning("Banner Ad Loaded: ignoring a value that is not a finite number");
        return;
    }
    UserDefault* store = UserDefault::getInstance();
    store->setFloatForKey("AdScaleRatio", 1.0f - v);
    store->flush();
}

void GameApplication::registerNativeMethods() {
    HostRegistry::getInstance()->registerStaticMethod(kHostActivityClass, "BannerAdLoaded", "(F)V",
                                                      [](const HostArgs& args) -> HostValue {
                                                          BannerAdLoaded(std::get<float>(args.at(0)));
                                                          return std::monostate{};
                                                      });
}

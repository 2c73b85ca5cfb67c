/*
 * Answers the static calls the game makes on the host class with desktop dialogs, the ad overlay
 * and the actions given by the owner, and makes the banner call in the other direction. install()
 * registers callbacks that hold `this`, so the object must stay in place while they are
 * registered; the destructor takes them out again. Each handler records its call before it acts,
 * so the trace shows the request even while a dialog is still waiting.
 */
#include "desktop/HostServices.h"

#include <filesystem>

#include "desktop/AdOverlay.h"
#include "desktop/Dialogs.h"
#include "desktop/Trace.h"
#include "engine/base/Log.h"
#include "engine/host/HostRegistry.h"
#include "engine/io/FileUtils.h"

using engine::HostRegistry;

namespace desktop {

namespace {
// The destructor unregisters by this list, so it must name exactly what install() registers. A
// method left out here would keep a callback to a destroyed object. The spelling is part of the
// lookup key.
constexpr const char* kMethods[] = {"showFullAd", "showExitDialog", "OpenKeyBackDialog", "ShowShareDailog"};
constexpr const char* kBannerMethod = "BannerAdLoaded";
// In JNI notation: one float argument, no result.
constexpr const char* kBannerSignature = "(F)V";
}  // namespace

HostServices::HostServices(Trace& trace, Dialogs& dialogs, AdOverlay& ad, Actions actions)
    : _trace(trace), _dialogs(dialogs), _ad(ad), _actions(std::move(actions)) {}

HostServices::~HostServices() {
    // An object that was never installed must not remove registrations it did not make.
    if (!_installed) return;
    for (const char* m : kMethods) HostRegistry::getInstance()->unregisterStaticMethod(kActivityClass, m, "()V");
}

void HostServices::install() {
    HostRegistry* registry = HostRegistry::getInstance();
    registry->registerStaticMethod(kActivityClass, "showFullAd", "()V",
                                   HostRegistry::voidMethod([this] { showFullAd(); }));
    registry->registerStaticMethod(kActivityClass, "showExitDialog", "()V",
                                   HostRegistry::voidMethod([this] { showExitDialog(); }));
    registry->registerStaticMethod(kActivityClass, "OpenKeyBackDialog", "()V",
                                   HostRegistry::voidMethod([this] { openKeyBackDialog(); }));
    registry->registerStaticMethod(kActivityClass, "ShowShareDailog", "()V",
                                   HostRegistry::voidMethod([this] { showShareDialog(); }));
    _installed = true;
}

// Works only once the game has registered its native method, so the lookup comes first and a miss
// is reported as false, not treated as an error.
bool HostServices::bannerLoaded(float heightRatio) {
    HostRegistry* registry = HostRegistry::getInstance();
    engine::StaticMethodInfo info;
    if (!registry->getStaticMethodInfo(info, kActivityClass, kBannerMethod, kBannerSignature)) {
        engine::logWarning("cleanup: the game has no %s native method; banner callback skipped", kBannerMethod);
        _trace.write("host", std::string(kBannerMethod) + " missing");
        return false;
    }
    engine::log("cleanup: calling %s(%g)", kBannerMethod, static_cast<double>(heightRatio));
    _trace.write("host", std::string(kBannerMethod) + " " + std::to_string(heightRatio));
    registry->callStaticMethod(kActivityClass, kBannerMethod, kBannerSignature, {heightRatio});
    return true;
}

void HostServices::record(const std::string& method) {
    engine::log("cleanup: %s", method.c_str());
    _trace.write("host", method);
}

void HostServices::showFullAd() {
    record("showFullAd");
    _ad.show();
}

void HostServices::showExitDialog() {
    record("showExitDialog");
    // The question is asked even when no quit action was given; testing the std::function keeps an
    // empty one from throwing when called.
    if (_dialogs.ask("Quit", "Do you want to quit the game?") && _actions.quit) _actions.quit();
}

// Yes does not change the scene here: it sends a back key press through the action, and the game
// reacts to that.
void HostServices::openKeyBackDialog() {
    record("OpenKeyBackDialog");
    if (_dialogs.ask("Back to the map", "Do you want to go back to the map?") && _actions.pressBack)
        _actions.pressBack();
}

void HostServices::showShareDialog() {
    record("ShowShareDailog");
    // The name is appended without a separator, so the writable path has to end in one.
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kSharedPicture;
    // With an error code, a missing or unreadable path gives false instead of an exception and
    // leads to the second message.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
        _dialogs.tell("Picture saved", "The picture was saved to " + path);
    else
        _dialogs.tell("Picture not saved", "No picture was found at " + path);
}

}  // namespace desktop

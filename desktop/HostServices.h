#pragma once
#include <functional>
#include <string>

namespace desktop {

class AdOverlay;
class Dialogs;
class Trace;

// The phone app's side of the host boundary: the static methods the game
// calls on the host activity class, and the banner callback the host makes
// into the game. Every call is written to the log and the trace.
class HostServices {
public:
    static constexpr const char* kActivityClass = "org/cleanup/game/AppActivity";
    // The picture the game saves before it asks for the share dialog.
    static constexpr const char* kSharedPicture = "Image_Save.png";
    // The desktop shows no banner, so it reports one of no height.
    static constexpr float kBannerHeightRatio = 0.0f;

    struct Actions {
        std::function<void()> quit;       // end the run after this frame
        std::function<void()> pressBack;  // give the game the back key
    };

    HostServices(Trace& trace, Dialogs& dialogs, AdOverlay& ad, Actions actions);
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    // Registers the host methods on the engine's host registry.
    void install();
    // Calls the game's banner-loaded native method, as a phone host does once
    // its banner is up. False (and logged) when the game has not registered
    // it: the call is skipped.
    bool bannerLoaded(float heightRatio = kBannerHeightRatio);

private:
    void record(const std::string& method);
    void showFullAd();
    void showExitDialog();
    void openKeyBackDialog();
    void showShareDialog();

    Trace& _trace;
    Dialogs& _dialogs;
    AdOverlay& _ad;
    Actions _actions;
    bool _installed = false;
};

}  // namespace desktop

#pragma once
#include <string>

#include "engine/app/Application.h"

// The one application object: fixes the frame rate, the search paths and the
// design space at launch, starts the music and runs the title. It also
// carries the calls into the host app, which callers reach through the one
// instance.
class GameApplication : public engine::Application {
public:
    // The host activity class whose static methods the game calls.
    static constexpr const char* kHostActivityClass = "org/cleanup/game/AppActivity";
    // The host's connectivity class.
    static constexpr const char* kHostConnectivityClass = "org/cleanup/game/Connectivity";

    GameApplication();
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static GameApplication* getInstance();

    // Host calls: fire and forget. A host without the method does not get
    // the call, and nothing else happens.
    void ShowFullAd();
    void ExitPopUp();
    void OpenKeyBackDialog();
    void ShowShareDailog();
    void MoreApps();
    void rateus();
    void SaveImageToAlbum();
    void ShowRewardedAd();
    bool isRewardedVideoLoaded();
    void ShowBannerAd();
    void HideBannerAd();
    void showBoxAd();
    void hideBoxAd();
    void GotoPart();
    void startPlaying();
    void stopPlaying();
    void startRecording();
    void stopRecording();

    // The native method the host calls when its banner has loaded; stores
    // "AdScaleRatio" = 1 - v. Safe on any thread.
    static void BannerAdLoaded(float v);
    // Makes BannerAdLoaded reachable by the host under its native name.
    static void registerNativeMethods();

private:
    // Looks the method up and calls it; the debug line follows a call that
    // reached the host, when the method has one.
    static bool callHost(const char* method, const char* signature, const char* debugSuffix, bool* result = nullptr);
};

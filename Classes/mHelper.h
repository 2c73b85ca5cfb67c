#pragma once
#include <map>
#include <string>

#include "engine/base/RefPtr.h"

namespace engine {
class SkeletonAnimation;
class SkeletonRenderer;
}  // namespace engine

// Static helpers: the skeleton loader with its per-file cache, the slot
// functions, and the wrappers through which game code reaches the host.
class mHelper {
public:
    mHelper() = delete;

    // A new animation node on skeleton data parsed once per file for the
    // run; the first call for a file decides its atlas and scale. A file
    // that cannot be loaded gives an inert node and is not cached, so a
    // later call tries again.
    static engine::SkeletonAnimation* createAnimation(const std::string& json, const std::string& atlas, float scale);
    // Drops the cache: the end of a run (or of a test).
    static void clearSkeletonCache();

    static float GetItemOpacity(engine::SkeletonAnimation* node, const char* slot);
    static void SetOpacityItem(engine::SkeletonAnimation* node, const char* slot, float alpha);
    static void hideSlot(engine::SkeletonAnimation* node, const char* slot);
    static void showSlot(engine::SkeletonAnimation* node, const char* slot);
    static void printAllAnimation(engine::SkeletonAnimation* node);

    // Host calls.
    static void showFullScreenAd();
    static void shareImage();
    static void MoreApps();
    static void Rate_Us();
    static void saveImageToCameraRoll();
    static void showRewardedAd();
    static void Show_Banner();
    static void Hide_Banner();
    static void showBoxAd();
    static void hideBoxAd();
    static bool hasInternetConnection();
    static bool isRewardedVideoLoaded();
    static void openParentalGate();
    static void OpenZip();
    static void preloadFullScreenAd();
    static void SetMultiTouch(bool on);
    static void MultiLanguageString(const std::string& text);
};

// The parsed skeletons kept for the run, by skeleton file name.
extern std::map<std::string, engine::RefPtr<engine::SkeletonRenderer>> skeleRendererCache;

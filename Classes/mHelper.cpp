/*
 * Gives game code skeleton nodes, slot opacity and calls to the host, all as static functions.
 * createAnimation looks the skeleton up in the global cache, loads it on a miss and builds a new
 * node on the shared data. The slot functions go through slotOf, so a null node or name ends
 * quietly. The ad, sharing and rating calls reach the application through withApp, while the
 * connectivity check asks the host registry for a static method.
 */
#include "Classes/mHelper.h"

#include "Classes/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/host/HostRegistry.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/Slot.h"

using namespace engine;

std::map<std::string, RefPtr<SkeletonRenderer>> skeleRendererCache;

SkeletonAnimation* mHelper::createAnimation(const std::string& json, const std::string& atlas, float scale) {
    auto it = skeleRendererCache.find(json);
    if (it == skeleRendererCache.end() || !it->second) {
        SkeletonRenderer* renderer = SkeletonRenderer::createWithFile(json, atlas, scale);
        if (!renderer || renderer->isInert()) return SkeletonAnimation::createWithData(nullptr);
        // The RefPtr keeps the renderer for later calls, which build their nodes on its skeleton
        // data. insert_or_assign also replaces an entry that is present but null, which a plain
        // insert would leave.
        it = skeleRendererCache.insert_or_assign(json, RefPtr<SkeletonRenderer>(renderer)).first;
    }
    return SkeletonAnimation::createWithData(it->second->getSkeletonData());
}

void mHelper::clearSkeletonCache() { skeleRendererCache.clear(); }

namespace {
Slot* slotOf(SkeletonAnimation* node, const char* name) { return node && name ? node->findSlot(name) : nullptr; }
}  // namespace

float mHelper::GetItemOpacity(SkeletonAnimation* node, const char* slot) {
    Slot* s = slotOf(node, slot);
    // A missing slot reads 0, the same as a hidden one, so the result cannot tell the two apart.
    return s ? s->getColor().a : 0.0f;
}

void mHelper::SetOpacityItem(SkeletonAnimation* node, const char* slot, float alpha) {
    if (Slot* s = slotOf(node, slot)) {
        // Read first so that red, green and blue stay as they are. Alpha is passed on without
        // clamping.
        Color4F c = s->getColor();
        c.a = alpha;
        s->setColor(c);
    }
}

void mHelper::hideSlot(SkeletonAnimation* node, const char* slot) { SetOpacityItem(node, slot, 0.0f); }
// Sets full opacity, not what the slot had before: a slot at 0.4, hidden and then shown, comes
// back at 1.
void mHelper::showSlot(SkeletonAnimation* node, const char* slot) { SetOpacityItem(node, slot, 1.0f); }
void mHelper::printAllAnimation(SkeletonAnimation*) { log("All animations:"); }

// --- host calls ------------------------------------------------------------

namespace {
// Callers reach the host through the one application instance; before there
// is one (or after it is gone) a call has nowhere to go.
template <class Fn>
void withApp(Fn fn) {
    // The instance is looked up on every call and never stored, and `fn` has finished by the time
    // this returns.
    if (GameApplication* app = GameApplication::getInstance()) fn(*app);
}
}  // namespace

void mHelper::showFullScreenAd() {
    withApp([](GameApplication& a) { a.ShowFullAd(); });
}
void mHelper::shareImage() {
    withApp([](GameApplication& a) { a.ShowShareDailog(); });
}
void mHelper::MoreApps() {
    withApp([](GameApplication& a) { a.MoreApps(); });
}
void mHelper::Rate_Us() {
    withApp([](GameApplication& a) { a.rateus(); });
}
void mHelper::saveImageToCameraRoll() {
    withApp([](GameApplication& a) { a.SaveImageToAlbum(); });
}
void mHelper::showRewardedAd() {
    withApp([](GameApplication& a) { a.ShowRewardedAd(); });
}
void mHelper::Show_Banner() {
    withApp([](GameApplication& a) { a.ShowBannerAd(); });
}
void mHelper::Hide_Banner() {
    withApp([](GameApplication& a) { a.HideBannerAd(); });
}
void mHelper::showBoxAd() {
    withApp([](GameApplication& a) { a.showBoxAd(); });
}
void mHelper::hideBoxAd() {
    withApp([](GameApplication& a) { a.hideBoxAd(); });
}

bool mHelper::hasInternetConnection() {
    StaticMethodInfo info;
    // "()Z" is the JNI signature of a method without arguments that returns a boolean. A failed
    // lookup counts as offline and logs nothing.
    if (!HostRegistry::getInstance()->getStaticMethodInfo(info, GameApplication::kHostConnectivityClass,
                                                          "isConnectedToInternet", "()Z"))
        return false;
    HostValue value = info.method({});
    // get_if gives null when the host's value holds another type, which then counts as not
    // connected.
    const bool* b = std::get_if<bool>(&value);
    const bool connected = b && *b;
    log("is connected: %d", connected ? 1 : 0);
    return connected;
}

bool mHelper::isRewardedVideoLoaded() { return false; }
void mHelper::openParentalGate() {}
void mHelper::OpenZip() {}
void mHelper::preloadFullScreenAd() {}
void mHelper::SetMultiTouch(bool) {}
void mHelper::MultiLanguageString(const std::string&) {}

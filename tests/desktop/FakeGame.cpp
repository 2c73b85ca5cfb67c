/*
 * Stands in for the game behind the library entry point. game_library_init creates the application
 * object, whose launch callback gives the director a view and a scene with a single layer. That
 * layer turns taps and key releases into a log line, a counter in UserDefault and static calls
 * made by name through HostRegistry, all of which can be observed from outside. Traffic the other
 * way is one optional native method, which takes a float from the host and stores a value derived
 * from it.
 */
#include "tests/desktop/FakeGame.h"

#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/host/HostRegistry.h"
#include "engine/input/EventListener.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/LibraryEntry.h"
#include "tests/support/PixelCheck.h"

using namespace engine;

namespace fake_game {

namespace {
bool gRegistersBanner = true;

class FakeLayer : public Layer {
public:
    static FakeLayer* create() {
        auto* layer = new FakeLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }

    bool init() override {
        if (!Layer::init()) return false;
        // The square exists before the listeners are attached, because tapped() dereferences it
        // without a check.
        _square = testing_support::solidSquare(static_cast<int>(kSquareSide), kSquareColour, kSquareCentre);
        addChild(_square);

        auto* touches = EventListenerTouchOneByOne::create();
        // Returning true claims the touch; an unclaimed touch would never reach onTouchEnded.
        touches->onTouchBegan = [](Touch*, Event*) { return true; };
        touches->onTouchEnded = [this](Touch* t, Event*) { tapped(t->getLocation()); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [](EventKeyboard::KeyCode k, Event*) {
            if (k == EventKeyboard::KeyCode::KEY_BACK)
                HostRegistry::getInstance()->callStaticVoidMethod(kHostClass, "showExitDialog");
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }

private:
    // The three checks are independent, but their areas lie far apart, so one tap makes at most
    // one host call. The square spans 412 to 612 across and 284 to 484 up. The round spots are
    // strict: with the back point at (50, 700), a tap at (50, 719) counts and one at (50, 720)
    // does not.
    void tapped(Vec2 p) {
        log("fake game: tap %.0f %.0f", static_cast<double>(p.x), static_cast<double>(p.y));
        UserDefault* store = UserDefault::getInstance();
        // Adds to whatever the store already holds, so the count is not reset when a layer is
        // created.
        store->setIntegerForKey("taps", store->getIntegerForKey("taps") + 1);
        HostRegistry* host = HostRegistry::getInstance();
        if (_square->getBoundingBox().containsPoint(p)) host->callStaticVoidMethod(kHostClass, "showFullAd");
        if (p.distance(kBackDialogPoint) < 20) host->callStaticVoidMethod(kHostClass, "OpenKeyBackDialog");
        if (p.distance(kSharePoint) < 20) {
            // The file holds just the three characters "png", not an image. It is written before
            // the host is called, so it is already there when the share request arrives.
            FileUtils::getInstance()->writeStringToFile("png",
                                                        FileUtils::getInstance()->getWritablePath() + "Image_Save.png");
            host->callStaticVoidMethod(kHostClass, "ShowShareDailog");
        }
    }

    Sprite* _square = nullptr;
};

class FakeApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        // A view installed before launch is kept; one is created only when the director has none.
        if (!director->getOpenGLView()) director->setOpenGLView(View::create("Fake Game"));
        director->getOpenGLView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::EXACT_FIT);
        if (director->getRenderer()) director->getRenderer()->setClearColor(kBackground);
        Scene* scene = Scene::create();
        scene->addChild(FakeLayer::create());
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
};

std::unique_ptr<FakeApplication> gApplication;
}  // namespace

// The flag is read only inside game_library_init, so it has to be set before that call. It stays
// as set for later inits, and turning it off does not remove a method registered earlier.
void setRegistersBannerCallback(bool on) { gRegistersBanner = on; }

}  // namespace fake_game

extern "C" void game_library_init(void*) {
    using namespace fake_game;
    gApplication = std::make_unique<FakeApplication>();
    if (!gRegistersBanner) return;
    HostRegistry::getInstance()->registerStaticMethod(kHostClass, "BannerAdLoaded", "(F)V", [](const HostArgs& args) {
        // Stores the complement of the host's value: 0.25 arrives, 0.75 is kept. The "(F)V"
        // signature promises one float; at() and std::get throw if the argument is absent or of
        // another type.
        UserDefault::getInstance()->setFloatForKey("AdScaleRatio", 1.0f - std::get<float>(args.at(0)));
        return HostValue{};
    });
}

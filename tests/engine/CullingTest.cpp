// What a player cannot see is not drawn: a node whose drawing lies wholly
// outside the window (or outside the render texture it is drawn into) is
// left out of the frame, while its children, hit boxes and actions go on;
// what an opaque picture over the whole window hides is left out too, where
// that is certain; and a render texture's picture is known to be transparent
// outside the texels anything was drawn into.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleData.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

// A 100x100 sprite showing a picture of its own name, anchored at its centre.
Sprite* named(const std::string& name) {
    return Sprite::createWithTexture(
        Texture2D::createWithPixels(100, 100, std::vector<uint8_t>(100 * 100 * 4, 255), name));
}

// A picture of the given size and alpha, named so the draw list tells it.
Texture2D* picture(const std::string& name, int w, int h, uint8_t alpha = 255) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = px[i + 3] = alpha;
    return Texture2D::createWithPixels(w, h, std::move(px), name);
}

Sprite* at(Texture2D* t, float x, float y) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(x, y);
    return s;
}

bool drew(const RecordingRenderer& r, const std::string& picture, bool intoTarget = false) {
    const auto& d = r.draws();
    return std::any_of(d.begin(), d.end(),
                       [&](const auto& draw) { return draw.picture == picture && draw.intoTarget == intoTarget; });
}

// Draws into a render texture from inside the frame's drawing, as a
// transition's snapshot does.
class PassInDraw : public Node {
public:
    static PassInDraw* create() { return createAutoreleased<PassInDraw>(); }
    void draw(Renderer*, const AffineTransform&) override {
        if (pass) pass();
    }
    std::function<void()> pass;
};

class CullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->setRenderer(&recorder);
        scene = Scene::create();
        driver.run(scene);
    }
    void TearDown() override { Director::getInstance()->setRenderer(&driver.renderer()); }

    EngineDriver driver{{1024, 768}};
    RecordingRenderer recorder;
    Scene* scene = nullptr;
};

TEST_F(CullingTest, ASpriteIsDrawnOnlyWhenItsBoxReachesIntoTheWindow) {
    struct Case {
        const char* what;
        Vec2 position;
        float rotation, scaleX, skewX;
        bool drawn;
    };
    // The window is 1024x768; the sprite's box is 100x100 around its position.
    const Case cases[] = {
        {"inside", {500, 400}, 0, 1, 0, true},
        {"off the left", {-51, 400}, 0, 1, 0, false},
        {"off the right", {1075, 400}, 0, 1, 0, false},
        {"below", {500, -51}, 0, 1, 0, false},
        {"above", {500, 819}, 0, 1, 0, false},
        {"touching the left edge from outside", {-50, 400}, 0, 1, 0, false},
        {"one point in on the right", {1073, 400}, 0, 1, 0, true},
        {"partly in at a corner", {1060, 800}, 0, 1, 0, true},
        // Turned by 45 degrees its box grows to about 141x141.
        {"turned into the window", {-60, 400}, 45, 1, 0, true},
        {"turned, still out", {-72, 400}, 45, 1, 0, false},
        {"mirrored, still out", {-51, 400}, 0, -1, 0, false},
        {"mirrored and widened into the window", {-110, 400}, 0, -3, 0, true},
        // Skewed by 45 degrees the top edge leans 100 points to the right.
        {"skewed into the window", {-60, 400}, 0, 1, 45, true},
        {"skewed, still out", {1200, 400}, 0, 1, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* s = named("probe");
        s->setPosition(c.position);
        s->setRotation(c.rotation);
        s->setScaleX(c.scaleX);
        s->setSkewX(c.skewX);
        scene->addChild(s);
        driver.step();
        EXPECT_EQ(drew(recorder, "probe"), c.drawn);
        s->removeFromParent();
    }
}

TEST_F(CullingTest, ASpriteOutsideTheWindowIsNotDrawnYetAnswersTouchesAndRunsItsActions) {
    Sprite* away = named("away");
    away->setPosition(1200, 300);
    scene->addChild(away);
    int touched = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [away, &touched](Touch* t, Event*) {
        const bool hit = away->getBoundingBox().containsPoint(away->getParent()->convertTouchToNodeSpace(t));
        touched += hit;
        return hit;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, away);
    driver.step();
    EXPECT_FALSE(drew(recorder, "away"));

    // A touch there (a host may report one beyond the window) still finds it.
    driver.tap({1200, 300});
    EXPECT_EQ(touched, 1);
    EXPECT_FALSE(drew(recorder, "away"));

    // Its actions go on while it is not drawn, and bring it into view.
    away->runAction(MoveTo::create(0.5f, {900, 300}));
    driver.stepSeconds(0.2f);
    EXPECT_FALSE(drew(recorder, "away")) << "at 1080 its box is still wholly out";
    driver.stepSeconds(0.35f);
    EXPECT_EQ(away->getPosition(), (Vec2{900, 300}));
    EXPECT_TRUE(drew(recorder, "away"));
}

TEST_F(CullingTest, AChildInTheWindowIsDrawnThoughItsParentIsNot) {
    Sprite* parent = named("parent");
    parent->setPosition(-200, 400);  // wholly off the left
    Sprite* inside = named("inside");
    inside->setPosition(450, 50);  // 250 in the world
    Sprite* outside = named("outside");
    outside->setPosition(-100, 50);
    parent->addChild(inside, -1);
    parent->addChild(outside, 1);
    scene->addChild(parent);
    driver.step();
    EXPECT_EQ(recorder.pictures(), (std::vector<std::string>{"inside"}));

    // A grandchild is judged by its own box too.
    Sprite* grandchild = named("grandchild");
    grandchild->setPosition(600, 50);
    outside->addChild(grandchild);
    driver.step();
    EXPECT_EQ(recorder.pictures(), (std::vector<std::string>{"inside", "grandchild"}));
}

// Drawn into a render texture, a node is judged by the texture's bounds,
// not the window's: the texture has its own origin and size.
TEST_F(CullingTest, IntoARenderTextureWhatFallsOutsideTheTextureIsLeftOut) {
    RenderTexture* rt = RenderTexture::create(200, 100);
    ASSERT_NE(rt, nullptr);
    rt->setPosition(500, 400);
    scene->addChild(rt);
    Sprite* inTexture = named("in-texture");
    inTexture->setPosition(150, 60);
    Sprite* beyondTexture = named("beyond-texture");  // in the window, past the texture's right edge
    beyondTexture->setPosition(300, 60);
    Sprite* belowOrigin = named("below-origin");  // negative in the texture, though the texture sits mid-window
    belowOrigin->setPosition(-60, 60);
    ASSERT_TRUE(rt->begin());
    for (Sprite* s : {inTexture, beyondTexture, belowOrigin}) rt->drawNode(s);
    rt->end();
    EXPECT_TRUE(drew(recorder, "in-texture", true));
    EXPECT_FALSE(drew(recorder, "beyond-texture", true));
    EXPECT_FALSE(drew(recorder, "below-origin", true));

    // A texture wider than the window takes what lies beyond the window's
    // edge, also when its pass runs inside the frame's drawing.
    RenderTexture* wide = RenderTexture::create(2000, 100);
    ASSERT_NE(wide, nullptr);
    Sprite* pastWindow = named("past-window");
    pastWindow->setPosition(1500, 50);
    Sprite* pastTexture = named("past-texture");
    pastTexture->setPosition(2100, 50);
    PassInDraw* pass = PassInDraw::create();
    pass->pass = [&] {
        if (!wide->begin()) return;
        wide->drawNode(pastWindow);
        wide->drawNode(pastTexture);
        wide->end();
    };
    scene->addChild(pass);
    Sprite* after = named("after");  // drawn on the screen after the pass
    after->setPosition(1200, 50);
    scene->addChild(after);
    driver.step();
    EXPECT_TRUE(drew(recorder, "past-window", true));
    EXPECT_FALSE(drew(recorder, "past-texture", true));
    EXPECT_FALSE(drew(recorder, "after")) << "back on the screen, the window's bounds hold again";
}

TEST_F(CullingTest, ParticlesAreJudgedWhereTheyFlyNotByTheEmittersBox) {
    FileUtils::getInstance()->setSearchPaths({CLEANUP_TEST_DATA "/particles"});
    // Free particles stay where they were born when the emitter moves away.
    ParticleSystem* left = ParticleSystem::create("flight.plist");
    left->setEmissionRate(1000);  // born in the first frame rather than after a life
    left->setPosition(500, 300);
    scene->addChild(left);
    driver.stepSeconds(0.2f);
    left->setPosition(-400, 300);
    driver.step();
    const std::string dot = left->getTexture()->getName();
    EXPECT_TRUE(drew(recorder, dot)) << "the emitter is off the window, its particle is not";

    left->removeFromParent();
    ParticleSystem* away = ParticleSystem::create("flight.plist");
    away->setEmissionRate(1000);
    away->setPosition(-400, 300);
    scene->addChild(away);
    driver.stepSeconds(0.2f);
    ASSERT_GT(away->getParticleCount(), 0u);
    EXPECT_FALSE(drew(recorder, dot));
    ParticleData::purgeCache();
    FileUtils::getInstance()->reset();
}

TEST_F(CullingTest, ADrawNodeIsJudgedByItsShapes) {
    DrawNode* shapes = DrawNode::create();
    shapes->drawDot({-300, 100}, 20, {1, 0, 0, 1});
    scene->addChild(shapes);
    driver.step();
    EXPECT_TRUE(recorder.draws().empty());
    shapes->drawSolidRect({1000, 700}, {1100, 800}, {0, 1, 0, 1});
    driver.step();
    EXPECT_EQ(recorder.draws().size(), 1u) << "one shape reaches into the window: all are drawn";
}

TEST_F(CullingTest, AnOpaqueFullWindowPictureHidesWhatWasDrawnBeforeIt) {
    scene->addChild(at(picture("under", 300, 300), 500, 400));
    scene->addChild(at(picture("old backdrop", 1024, 768), 512, 384));
    scene->addChild(at(picture("backdrop", 1024, 768), 512, 384));
    scene->addChild(at(picture("over", 300, 300), 500, 400));
    driver.step();
    EXPECT_EQ(recorder.pictures(), (std::vector<std::string>{"backdrop", "over"}));
    EXPECT_EQ(recorder.getStats().geometryCalls, 2u) << "the counts leave the hidden draws out too";

    // Bigger than the window and off centre, it still covers all of it.
    scene->addChild(at(picture("wide backdrop", 1300, 900), 520, 380));
    driver.step();
    EXPECT_EQ(recorder.pictures(), (std::vector<std::string>{"wide backdrop"}));
}

TEST_F(CullingTest, APictureThatMightLetAnythingThroughHidesNothing) {
    struct Case {
        const char* what;
        std::function<Node*()> make;
    };
    const Case cases[] = {
        {"one transparent texel",
         [] {
             Texture2D* t = picture("cover", 1024, 768);
             std::vector<uint8_t> px = t->getPixels();
             px[3] = 254;
             t->setPixels(1024, 768, std::move(px));
             return at(t, 512, 384);
         }},
        {"faded a little",
         [] {
             Sprite* s = at(picture("cover", 1024, 768), 512, 384);
             s->setOpacity(254);
             return s;
         }},
        {"added on top",
         [] {
             Sprite* s = at(picture("cover", 1024, 768), 512, 384);
             s->setBlendFunc(BlendFunc::ADDITIVE);
             return s;
         }},
        {"one point short of the right edge", [] { return at(picture("cover", 1024, 768), 511, 384); }},
        {"turned a little",
         [] {
             Sprite* s = at(picture("cover", 1300, 1000), 512, 384);
             s->setRotation(1);
             return s;
         }},
        {"inside a clip",
         [] {
             Layout* clip = Layout::create();
             clip->setContentSize({1024, 768});
             clip->setClippingEnabled(true);
             clip->addChild(at(picture("cover", 1024, 768), 512, 384));
             return clip;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* under = at(picture("under", 300, 300), 500, 400);
        scene->addChild(under);
        Node* cover = c.make();
        scene->addChild(cover);
        driver.step();
        EXPECT_EQ(recorder.pictures(), (std::vector<std::string>{"under", "cover"}));
        under->removeFromParent();
        cover->removeFromParent();
    }
}

// A pass into a render texture may show what was drawn before it (a
// snapshot); only the screen's draws since then are hidden, and never the
// pass's own.
TEST_F(CullingTest, APassIntoARenderTextureKeepsWhatCameBeforeIt) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    ASSERT_NE(rt, nullptr);
    Sprite* stamp = at(picture("stamp", 16, 16), 32, 32);
    stamp->retain();
    scene->addChild(at(picture("before pass", 300, 300), 500, 400));
    struct Pass : Node {
        std::function<void()> run;
        void draw(Renderer*, const AffineTransform&) override { run(); }
    };
    auto* pass = new Pass;
    pass->init();
    pass->autorelease();
    pass->run = [rt, stamp] {
        if (!rt->begin()) return;
        rt->drawNode(stamp);
        rt->end();
    };
    scene->addChild(pass);
    scene->addChild(at(picture("after pass", 300, 300), 500, 400));
    scene->addChild(at(picture("backdrop", 1024, 768), 512, 384));
    driver.step();
    EXPECT_EQ(recorder.pictures(), (std::vector<std::string>{"before pass", "stamp", "backdrop"}));
    stamp->release();
}

TEST_F(CullingTest, ARenderTexturesInkFollowsWhatIsDrawnAndClearedIntoIt) {
    RenderTexture* rt = RenderTexture::create(200, 100);
    ASSERT_NE(rt, nullptr);
    Texture2D* t = rt->getTexture();
    Rect ink;
    ASSERT_TRUE(t->getInkedRect(ink));
    EXPECT_TRUE(ink.isEmpty()) << "made transparent";

    // A 20x20 stamp at (30, 80) in points (origin bottom left): texels 20..40
    // across and 10..30 down from the top.
    Sprite* stamp = at(picture("stamp", 20, 20), 30, 80);
    ASSERT_TRUE(rt->begin());
    rt->drawNode(stamp);
    rt->end();
    ASSERT_TRUE(t->getInkedRect(ink));
    EXPECT_EQ(ink, (Rect{20, 10, 20, 20}));

    // Drawn partly outside, it inks only what lies inside.
    stamp->setPosition(195, 5);
    ASSERT_TRUE(rt->begin());
    rt->drawNode(stamp);
    rt->end();
    ASSERT_TRUE(t->getInkedRect(ink));
    EXPECT_EQ(ink, (Rect{20, 10, 180, 90}));

    rt->clear(0, 0, 0, 0);
    ASSERT_TRUE(t->getInkedRect(ink));
    EXPECT_TRUE(ink.isEmpty());
    rt->clear(1, 1, 1, 0.5f);
    ASSERT_TRUE(t->getInkedRect(ink));
    EXPECT_EQ(ink, (Rect{0, 0, 200, 100}));

    // Pixels given from outside are not looked into.
    t->setPixels(200, 100, std::vector<uint8_t>(200 * 100 * 4, 0));
    EXPECT_FALSE(t->getInkedRect(ink));
}

}  // namespace

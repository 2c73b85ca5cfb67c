// The render mask on the SDL backend's offscreen driver: the cut, its soft
// edges as the screen shows them, the snapshot, a second cut, and the
// references it holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Classes/CCMask.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineDriver.h"
#include "tests/support/OffscreenDevice.h"
#include "tests/support/PixelCheck.h"

using namespace engine;

namespace {

using testing_support::Picture;
using testing_support::Px;
using testing_support::solidSquare;
using testing_support::solidTexture;

// The mask passes blend twice; a little more rounding is allowed.
::testing::AssertionResult near3(Px got, Px want) { return testing_support::near(got, want, 3); }

class CCMaskTest : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 48;

    void SetUp() override {
        driver = std::make_unique<testing_support::EngineDriver>(Size{kW, kH});
        if (!device.open(kW, kH, testing_support::OffscreenDevice::Needs::CustomBlend)) GTEST_SKIP() << device.whyNot();
        renderer = device.renderer();
        scene = Scene::create();
        driver->run(scene);
    }

    void TearDown() override {
        driver.reset();
        TextureCache::getInstance()->removeAllTextures();
        device.close();
    }

    // An opaque red object covering the window, a mask square of the given
    // alpha on its left half, the mask node in the scene.
    CCMask* redWithHole(uint8_t maskAlpha) {
        object = solidSquare(kW, {255, 0, 0, 255}, {kW / 2.0f, kH / 2.0f});
        maskSprite = solidSquare(16, {0, 0, 0, maskAlpha}, {16, 24});
        CCMask* m = CCMask::createMaskForObject(object, maskSprite);
        scene->addChild(m, 1);
        return m;
    }

    Picture texture(CCMask* m) {
        Picture p;
        EXPECT_TRUE(m->getMasked()->readPixels(p.px, p.w, p.h));
        return p;
    }

    Picture screen() {
        driver->step();
        Picture p;
        EXPECT_TRUE(renderer->readPixels(p.px, p.w, p.h));
        return p;
    }

    std::unique_ptr<testing_support::EngineDriver> driver;
    testing_support::OffscreenDevice device;
    SdlRenderer* renderer = nullptr;
    Scene* scene = nullptr;
    Sprite* object = nullptr;
    Sprite* maskSprite = nullptr;
};

TEST_F(CCMaskTest, AMaskOpaqueOverTheWholeWindowLeavesNothing) {
    Sprite* obj = solidSquare(kW, {0, 200, 0, 255}, {kW / 2.0f, kH / 2.0f});
    Sprite* all = solidSquare(kW, {10, 20, 30, 255}, {kW / 2.0f, kH / 2.0f});
    CCMask* m = CCMask::createMaskForObject(obj, all);
    scene->addChild(m);
    m->mask();
    Picture p = texture(m);
    for (Vec2 at : {Vec2(1, 1), Vec2(32, 24), Vec2(62, 46)})
        EXPECT_TRUE(near3(p.at(static_cast<int>(at.x), static_cast<int>(at.y)), {0, 0, 0, 0}));
}

struct SoftCase {
    const char* name;
    uint8_t maskAlpha;
    Px inHole;  // on a blue backdrop
};

class CCMaskSoftTest : public CCMaskTest, public ::testing::WithParamInterface<SoftCase> {};

// What the player sees through the cut: the object thinned by the mask's
// alpha over whatever lies behind, neither darkened nor brightened.
TEST_P(CCMaskSoftTest, TheCutShowsTheObjectAsThinAsTheMaskIsClear) {
    const SoftCase& c = GetParam();
    scene->addChild(solidSquare(kW, {0, 0, 255, 255}, {kW / 2.0f, kH / 2.0f}), 0);
    CCMask* m = redWithHole(c.maskAlpha);
    m->mask();
    Picture p = screen();
    EXPECT_TRUE(near3(p.at(16, 24), c.inHole)) << c.name;
    EXPECT_TRUE(near3(p.at(48, 24), {255, 0, 0, 255})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Edges, CCMaskSoftTest,
                         ::testing::Values(SoftCase{"clear", 0, {255, 0, 0, 255}},
                                           SoftCase{"half", 128, {128, 0, 127, 255}},
                                           SoftCase{"quarter", 64, {191, 0, 64, 255}},
                                           SoftCase{"opaque", 255, {0, 0, 255, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCMaskTest, APassIsASnapshotUntilTheNext) {
    CCMask* m = redWithHole(255);
    m->mask();
    object->setColor({0, 0, 0});
    object->setPositionX(object->getPositionX() + 100);  // off the texture altogether
    EXPECT_TRUE(near3(texture(m).at(48, 24), {255, 0, 0, 255}));
    EXPECT_TRUE(near3(screen().at(48, 24), {255, 0, 0, 255}));

    m->maskWithClear(0, 1, 0, 1);
    EXPECT_TRUE(near3(texture(m).at(48, 24), {0, 255, 0, 255}));
    EXPECT_TRUE(near3(texture(m).at(16, 24), {0, 0, 0, 0}));
}

TEST_F(CCMaskTest, RedrawingTheMaskCutsItsNewOutlineAndKeepsTheOldHole) {
    CCMask* m = redWithHole(255);
    m->mask();
    maskSprite->setPosition(48, 24);
    object->setColor({0, 0, 0});  // not drawn again: the old picture stays
    m->reDrawMask();
    Picture p = texture(m);
    EXPECT_TRUE(near3(p.at(16, 24), {0, 0, 0, 0}));
    EXPECT_TRUE(near3(p.at(48, 24), {0, 0, 0, 0}));
    EXPECT_TRUE(near3(p.at(32, 4), {255, 0, 0, 255}));
}

// The references need no device: the driver's null renderer will do.
TEST(CCMaskReferencesTest, AMissingObjectOrMaskMakesNoNode) {
    testing_support::EngineDriver driver({64, 48});
    Sprite* s = Sprite::create();
    EXPECT_EQ(CCMask::createMaskForObject(nullptr, s), nullptr);
    EXPECT_EQ(CCMask::createMaskForObject(s, nullptr), nullptr);
    EXPECT_TRUE(driver.logged("CCMask: Invalid sprite for object"));
    EXPECT_TRUE(driver.logged("CCMask: Invalid sprite for mask"));
}

TEST(CCMaskReferencesTest, HandingBackWhatItHoldsKeepsItAndANewOneReplacesIt) {
    testing_support::EngineDriver driver({64, 48});
    driver.run(Scene::create());
    Node* object = Node::create();
    Sprite* mask = Sprite::create();
    RefPtr<CCMask> m = CCMask::createMaskForObject(object, mask);
    AutoreleasePool::instance().clear();
    ASSERT_EQ(object->getReferenceCount(), 1u);  // the mask's alone
    ASSERT_EQ(mask->getReferenceCount(), 1u);

    m->setObject(object);
    m->setMask(mask);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(mask->getReferenceCount(), 1u);
    EXPECT_EQ(m->maskSprite(), mask);
    m->mask();  // draws both: they must still be there

    RenderTexture* held = m->getMasked();
    m->setMasked(held);
    EXPECT_EQ(m->getMasked(), held);
    EXPECT_EQ(held->getReferenceCount(), 2u);  // the field and the child

    const long before = Ref::liveObjects();
    Sprite* other = Sprite::create();
    m->setMask(other);
    AutoreleasePool::instance().clear();
    EXPECT_EQ(Ref::liveObjects(), before) << "the old mask is given back as the new one is taken";
    EXPECT_EQ(other->getReferenceCount(), 1u);
    EXPECT_EQ(other->getBlendFunc(), (BlendFunc{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}));
}

}  // namespace

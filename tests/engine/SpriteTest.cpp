// Sprites on the null renderer: sizes and boxes come from real picture files.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineDriver.h"

using namespace engine;

namespace {

// Shared setup for the sprite tests: resource names resolve to the render test pictures, and the
// driver's null renderer reports what would have been drawn as counts. Tests fill the scene, call
// driver.run(scene) and then read renderer.getStats().
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(CLEANUP_TEST_DATA "/render");
        scene = Scene::create();
    }
    // The texture cache and FileUtils are singletons that outlive a test, so both are put back
    // here. A picture or placeholder left in the cache would change what a later test loads and
    // logs. This body runs before the members are destroyed, so the driver is still alive while
    // the textures go.
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
    }
    // Counts log lines that contain the given text, so a message logged twice counts twice. That
    // is what lets a test tell "logged once" from "logged for each sprite".
    size_t logCount(const std::string& part) const {
        return static_cast<size_t>(
            std::count_if(driver.logLines().begin(), driver.logLines().end(),
                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    // Must stay declared above renderer: members are initialised in declaration order, and
    // renderer is bound by a call on this one.
    testing_support::EngineDriver driver;
    NullRenderer& renderer = driver.renderer();
    Scene* scene = nullptr;
};

TEST_F(SpriteTest, BoxComesFromThePictureThroughAnchorScaleAndPosition) {
    Sprite* s = Sprite::create("red_40x20.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(100, 50);
    s->setScale(2, 0.5f);
    // 40x20 scaled by 2 and 0.5 is 80x10. The middle anchor leaves half of that on each side of
    // the position: 100 - 40 = 60 and 50 - 5 = 45.
    EXPECT_EQ(s->getBoundingBox(), Rect(60, 45, 80, 10));
    s->setAnchorPoint({0, 1});
    // Anchor (0, 1) pins the top left corner to the position, with y pointing up: x stays 100, and
    // the lower edge is 50 - 10 = 40.
    EXPECT_EQ(s->getBoundingBox(), Rect(100, 40, 80, 10));
    // The anchor is off centre here on purpose of the check: a flip done by negative scale would
    // throw the box to the other side of the position, while this one mirrors the picture inside
    // it.
    s->setFlippedX(true);
    s->setFlippedY(true);
    EXPECT_EQ(s->getBoundingBox(), Rect(100, 40, 80, 10));
}

TEST_F(SpriteTest, NewPictureBringsItsOwnSizeAndDropsTheOldRect) {
    Sprite* s = Sprite::create("red_40x20.png");
    s->setTextureRect({0, 0, 10, 10});
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    // The 10x10 rect would reach past an 8x4 picture if it survived the change, so both the rect
    // and the content size must come from the new texture.
    s->setTexture("halves_8x4.png");
    EXPECT_EQ(s->getContentSize(), Size(8, 4));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 8, 4));
    EXPECT_EQ(s->getTexture(), TextureCache::getInstance()->addImage("halves_8x4.png"));
}

TEST_F(SpriteTest, ActionsFindTheFrameAndFlipTargetsOnAPlainNodePointer) {
    Node* node = Sprite::create("red_40x20.png");
    // Node itself is not assumed to be either interface: dynamic_cast looks at the object's real
    // type, so an action holding a plain Node* can ask whether its target supports frames or flips
    // and gets null if not.
    auto* frames = dynamic_cast<FrameTarget*>(node);
    auto* flips = dynamic_cast<FlipTarget*>(node);
    ASSERT_NE(frames, nullptr);
    ASSERT_NE(flips, nullptr);
    // A frame change through the interface resizes the node as setTexture does, from 40x20 to 8x4.
    frames->setFrameTexture(TextureCache::getInstance()->addImage("halves_8x4.png"));
    EXPECT_EQ(node->getContentSize(), Size(8, 4));
    flips->setFlippedX(true);
    EXPECT_TRUE(static_cast<Sprite*>(node)->isFlippedX());
    EXPECT_FALSE(flips->isFlippedY());
}

// One bad file and the log text expected for it. The name becomes the end of the generated test
// name, so it may hold only letters, digits and underscores, and must be unique in the list.
struct BadPicture {
    const char* name;
    const char* file;
    const char* logPart;
};

class SpriteBadPictureTest : public SpriteTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(SpriteBadPictureTest, StandsInAsAPlaceholderLoggedOnce) {
    const BadPicture& p = GetParam();
    Sprite* a = Sprite::create(p.file);
    Sprite* b = Sprite::create(p.file);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const float n = static_cast<float>(TextureCache::kPlaceholderSize);
    EXPECT_EQ(a->getContentSize(), Size(n, n));
    EXPECT_TRUE(a->getTexture()->isPlaceholder());
    // Both sprites share one texture, so the failed load is remembered under its file name; the
    // second create neither tries again nor logs again.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(logCount(p.logPart), 1u);
    scene->addChild(a);
    driver.run(scene);  // and drawing it is fine
    EXPECT_EQ(renderer.getStats().geometryCalls, 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, SpriteBadPictureTest,
                         ::testing::Values(BadPicture{"missing", "no_such_picture.png", "cannot find"},
                                           BadPicture{"broken", "broken.png", "cannot decode"},
                                           // 60000x60000 in its header: refused before the decoder
                                           // could ask for 14 GB.
                                           BadPicture{
                                               "huge", "huge_header.png",
                                               "header declares 60000x60000 pixels, beyond the renderer's limit"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit is the renderer's: a device that takes less refuses more.
TEST_F(SpriteTest, PicturesBeyondTheRenderersTextureLimitStandInAsPlaceholders) {
    // Changes only the size limit. With 32, the 40 pixel width is refused while 8x4 still fits.
    struct SmallDevice : NullRenderer {
        int getMaxTextureSize() const override { return 32; }
    } small;
    Director::getInstance()->setRenderer(&small);
    EXPECT_TRUE(Sprite::create("red_40x20.png")->getTexture()->isPlaceholder());
    EXPECT_EQ(logCount("beyond the renderer's limit of 32"), 1u);
    EXPECT_FALSE(Sprite::create("halves_8x4.png")->getTexture()->isPlaceholder());

    // The driver's renderer goes back before small leaves scope, or the Director would be left
    // pointing at a dead local. The cache is emptied as well, since it still holds the placeholder
    // under this file name and would hand it out again.
    Director::getInstance()->setRenderer(&renderer);
    TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(Sprite::create("red_40x20.png")->getContentSize(), Size(40, 20));
}

TEST_F(SpriteTest, OnlyVisibleSpritesWithAPictureReachTheRenderer) {
    Texture2D* t = TextureCache::getInstance()->addImage("red_40x20.png");
    Sprite* shown = Sprite::createWithTexture(t);
    Sprite* hidden = Sprite::createWithTexture(t);
    hidden->setVisible(false);
    Node* hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    hiddenParent->addChild(Sprite::createWithTexture(t));
    scene->addChild(shown);
    scene->addChild(hidden);
    scene->addChild(hiddenParent);
    scene->addChild(Sprite::create());  // no picture: nothing to draw
    driver.run(scene);
    // One quad of two triangles, from shown alone: its own visibility, its parent's, or the lack
    // of a picture keeps the others out.
    EXPECT_EQ(renderer.getStats().triangles, 2u);
    EXPECT_EQ(renderer.getStats().geometryCalls, 1u);
}

// Nothing on screen changes, so nothing is drawn; a clear source that would
// still change what is under it (a multiply, a replace) is drawn.
TEST_F(SpriteTest, ClearSpritesAndSubtreesScaledToNothingAreNotDrawn) {
    Texture2D* t = TextureCache::getInstance()->addImage("red_40x20.png");
    // One sprite under one parent; triangles is 2 when its quad must be drawn and 0 when it must
    // be skipped.
    struct Case {
        const char* what;
        uint8_t opacity;
        BlendFunc blend;
        float parentScaleX, parentScaleY;
        size_t triangles;
    };
    // At opacity 0 the alpha blends and the additive one give back what was there: nothing is
    // added and the destination keeps its full weight. Multiplying by a clear source or replacing
    // with it does change the target, so those rows expect 2. Opacity 1 shows that skipping starts
    // at exactly 0.
    const Case cases[] = {
        {"shown", 255, BlendFunc::ALPHA_PREMULTIPLIED, 1, 1, 2},
        {"nearly clear", 1, BlendFunc::ALPHA_PREMULTIPLIED, 1, 1, 2},
        {"clear", 0, BlendFunc::ALPHA_PREMULTIPLIED, 1, 1, 0},
        {"clear, straight alpha", 0, BlendFunc::ALPHA_NON_PREMULTIPLIED, 1, 1, 0},
        {"clear, added", 0, BlendFunc::ADDITIVE, 1, 1, 0},
        {"clear, multiplying", 0, {BlendFactor::DstColor, BlendFactor::Zero}, 1, 1, 2},
        {"clear, replacing", 0, BlendFunc::DISABLE, 1, 1, 2},
        {"parent flattened across", 255, BlendFunc::ALPHA_PREMULTIPLIED, 0, 1, 0},
        {"parent flattened up", 255, BlendFunc::ALPHA_PREMULTIPLIED, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* s = Scene::create();
        Node* parent = Node::create();
        // The scale sits on the parent, so the sprite is flattened on screen while its own box,
        // measured in the parent's space, stays 40x20.
        parent->setScale(c.parentScaleX, c.parentScaleY);
        parent->setPosition(100, 100);
        s->addChild(parent);
        Sprite* sprite = Sprite::createWithTexture(t);
        sprite->setOpacity(c.opacity);
        sprite->setBlendFunc(c.blend);
        parent->addChild(sprite);
        sprite->runAction(MoveBy::create(1, {60, 0}));
        Director::getInstance()->replaceScene(s);
        // A one second move by 60 is about half done after these steps, hence the x near 30 below.
        driver.step(31);
        // The figures are for a single frame, not a running total: a drawn sprite still reads 2
        // after 31 steps.
        EXPECT_EQ(renderer.getStats().triangles, c.triangles);
        // Untouched: its actions run, and its box is where they took it.
        EXPECT_NEAR(sprite->getPositionX(), 30, 1);
        EXPECT_EQ(sprite->getBoundingBox().size, Size(40, 20));
    }
}

TEST_F(SpriteTest, NullRendererMergesLikeADeviceAndSplitsOnBlendOrTexture) {
    Texture2D* a = TextureCache::getInstance()->addImage("red_40x20.png");
    Texture2D* b = TextureCache::getInstance()->addImage("halves_8x4.png");
    scene->addChild(Sprite::createWithTexture(a));
    scene->addChild(Sprite::createWithTexture(a));
    // Uses the same texture as the two before it, so only the blend can cause this split.
    Sprite* additive = Sprite::createWithTexture(a);
    additive->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(additive);
    scene->addChild(Sprite::createWithTexture(b));
    scene->addChild(Sprite::createWithTexture(b));
    driver.run(scene);
    // Runs in draw order: two plain sprites of a, the additive one, two of b. Five quads make the
    // 10 triangles.
    EXPECT_EQ(renderer.getStats().geometryCalls, 3u);
    EXPECT_EQ(renderer.getStats().triangles, 10u);
}

TEST_F(SpriteTest, NullRendererReadsBackAnEmptyPictureOfTheTargetSize) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    renderer.setOutputSize({30, 20});
    ASSERT_TRUE(renderer.readPixels(px, w, h));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
    RefPtr<Texture2D> target = Texture2D::createEmpty(8, 4, "rt");
    ASSERT_TRUE(renderer.beginRenderTarget(target.get()));
    // Inside the pass the size follows the bound target, not the 30x20 output, so the read has to
    // come before endRenderTarget.
    ASSERT_TRUE(renderer.readPixels(px, w, h));
    renderer.endRenderTarget();
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    // Exactly 8 * 4 * 4 = 128 zero bytes: the buffer is reused from the larger read, and nothing
    // of that may remain.
    EXPECT_EQ(px, std::vector<uint8_t>(8 * 4 * 4, 0));
}

}  // namespace

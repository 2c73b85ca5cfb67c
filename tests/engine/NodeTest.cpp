/*
 * Checks how nodes order and draw their children, compute bounding boxes and convert between local
 * and window coordinates. Each test makes an EngineDriver first and then builds its nodes by hand.
 * The tests about drawing and entering a scene go through driver.run, while the geometry tests
 * read the transforms directly, with no frame stepped. In the drawing test the order is read back
 * by picture name from a recording renderer.
 */
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

Node* sized(float w, float h) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    return n;
}

// Rotation and skew bring floating-point rounding with them, so the values are compared within
// 0.001 instead of exactly.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

TEST(Node, EqualZKeepsArrivalOrderAlsoAfterAReorder) {
    EngineDriver driver;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    parent->reorderChild(a, 1);  // goes after the others of its z
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
    // b goes from z 0 to z 2 and so from first to last, while c and a keep their order relative to
    // each other.
    b->setLocalZOrder(2);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{c, a, b}));
}

// A sprite showing a 2x2 picture of its own name, so the draw list tells
// which node each draw came from.
Sprite* named(const std::string& name) {
    // A 2x2 picture at four bytes a pixel needs 16 bytes.
    return Sprite::createWithTexture(Texture2D::createWithPixels(2, 2, std::vector<uint8_t>(16, 255), name));
}

TEST(Node, DrawsChildrenBelowZeroUnderItAndTheRestOverIt) {
    EngineDriver driver;
    RecordingRenderer drawn;
    Director::getInstance()->setRenderer(&drawn);
    Scene* scene = Scene::create();
    Sprite* parent = named("parent");
    parent->setBlendFunc(BlendFunc::ADDITIVE);
    parent->setPosition(100, 100);  // in the window, children and all
    scene->addChild(parent);
    const std::pair<const char*, int> children[] = {
        {"above", 1}, {"level-a", 0}, {"below", -1}, {"level-b", 0}, {"far-below", -5}};
    for (const auto& [name, z] : children) parent->addChild(named(name), z);
    driver.run(scene);
    EXPECT_EQ(drawn.pictures(),
              (std::vector<std::string>{"far-below", "below", "parent", "level-a", "level-b", "above"}));

    // Moved to z 0, a child goes over its parent, after the others there.
    parent->reorderChild(parent->getChildren()[1], 0);
    // The child at index 1 was "below", because the children are kept sorted by z: far-below,
    // below, level-a, level-b, above. Six draws after this step mean that the recorder holds the
    // newest frame alone.
    driver.step();
    EXPECT_EQ(drawn.pictures(),
              (std::vector<std::string>{"far-below", "parent", "level-a", "level-b", "below", "above"}));
    ASSERT_EQ(drawn.draws().size(), 6u);
    EXPECT_EQ(drawn.draws()[1].texture, parent->getTexture());
    EXPECT_EQ(drawn.draws()[1].blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(drawn.draws()[1].vertices.size(), 6u);  // one quad
}

TEST(Node, BoundingBoxesThroughTheirOwnTransform) {
    EngineDriver driver;
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rot, skewX;
        Rect box;
    };
    // A 100x50 node at (200, 100).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 1, 0, 0, {150, 75, 100, 50}},
        {"origin anchor", {0, 0}, 1, 1, 0, 0, {200, 100, 100, 50}},
        {"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, 0, {100, 87.5f, 200, 25}},
        {"mirrored", {0, 0}, -1, 1, 0, 0, {100, 100, 100, 50}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, 0, {175, 50, 50, 100}},
        {"skewed", {0, 0}, 1, 1, 0, 45, {200, 100, 150, 50}},
    };
    // Two cases worked through: the quarter turn keeps the centre at 200, 100 and swaps the sides,
    // so the box starts at 200 - 25 = 175 and 100 - 50 = 50; the 45 degree skew pushes the top
    // edge right by 50 * tan 45 = 50, widening 100 to 150.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = sized(100, 50);
        n->setPosition(200, 100);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        n->setSkewX(c.skewX);
        const Rect box = n->getBoundingBox();
        expectRect(box, c.box.origin.x, c.box.origin.y, c.box.size.width, c.box.size.height);
        EXPECT_TRUE(box.containsPoint(box.origin));  // the edges count
    }
}

TEST(Node, EmptyBoxesContainAndMeetNothingAndHiddenNodesKeepTheirBoxes) {
    EngineDriver driver;
    Node* n = sized(100, 50);
    n->setPosition(10, 10);
    n->setVisible(false);
    EXPECT_TRUE(n->getBoundingBox().containsPoint({50, 30}));
    // Scaled to zero, the box has no area, and then even its own origin counts as outside,
    // although the edges of a non-empty box count as inside. The last check applies the same rule
    // to a box with width but no height.
    n->setScale(0);
    Rect empty = n->getBoundingBox();
    EXPECT_FALSE(empty.containsPoint(empty.origin));
    EXPECT_FALSE(empty.intersectsRect({-1000, -1000, 5000, 5000}));
    EXPECT_FALSE(Rect(0, 0, 10, 0).containsPoint({5, 0}));
}

TEST(Node, ClockwiseRotationAndConversionsRoundTrip) {
    EngineDriver driver;
    Scene* scene = Scene::create();
    Node* parent = sized(200, 200);
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(500, 300);
    parent->setRotation(90);  // clockwise: local +x points down the screen
    parent->setScale(2);
    Node* child = sized(10, 10);
    child->setPosition(150, 100);
    parent->addChild(child);
    scene->addChild(parent);

    // The point lies 50 to the right of the anchor at 100, 100. Scaled by 2 and turned clockwise,
    // that becomes 100 straight down, giving 500, 200. The AR conversion measures from the anchor
    // and so gives 50, 0.
    Vec2 w = parent->convertToWorldSpace({150, 100});
    EXPECT_NEAR(w.x, 500, 1e-3);
    EXPECT_NEAR(w.y, 300 - 100, 1e-3);
    Vec2 back = parent->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 150, 1e-3);
    EXPECT_NEAR(back.y, 100, 1e-3);
    Vec2 ar = parent->convertToNodeSpaceAR(w);
    EXPECT_NEAR(ar.x, 50, 1e-3);
    EXPECT_NEAR(ar.y, 0, 1e-3);
    Vec2 cw = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(cw.x, w.x, 1e-3);
    EXPECT_NEAR(cw.y, w.y, 1e-3);
    scene->addChild(Node::create());  // keep the scene referenced by the pool only
}

TEST(Node, RemovingAChildDuringEnterOrExitIsSafe) {
    EngineDriver driver;
    struct SelfRemoving : Node {
        // Runs while addChild is still at work, since the scene is already running when the node
        // is added. The base onEnter comes first, so the node has entered before it leaves.
        void onEnter() override {
            Node::onEnter();
            removeFromParent();
        }
    };
    Scene* scene = Scene::create();
    driver.run(scene);
    scene->addChild(createAutoreleased<SelfRemoving>());
    scene->addChild(Node::create());
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

// A running scene with one node at the origin. advance() counts time from
// the first step of the actions run on it, which is their time 0.
struct Stage {
    EngineDriver driver;
    Node* node = nullptr;
    bool started = false;
    Stage() {
        Scene* scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        driver.run(scene);
    }
    void advance(float seconds) {
        driver.step(static_cast<int>(seconds * 60 + 0.5f) + (started ? 0 : 1));
        started = true;
    }
};

void expectAt(const Node* n, float x, float y, float tolerance = 1e-3f) {
    EXPECT_NEAR(n->getPositionX(), x, tolerance);
    EXPECT_NEAR(n->getPositionY(), y, tolerance);
}

TEST(ActionComposition, TwoMovesAtOnceAddUp) {
    Stage s;
    s.node->runAction(MoveBy::create(1, {100, 0}));
    s.node->runAction(MoveBy::create(1, {0, 50}));
    s.advance(0.5f);
    expectAt(s.node, 50, 25, 1);
    s.advance(0.6f);
    EXPECT_EQ(s.node->getPosition(), Vec2(100, 50));
}

TEST(ActionComposition, AJumpBesideAMoveToHopsAlongTheWay) {
    Stage s;
    s.node->runAction(Spawn::create(JumpBy::create(2, {0, 0}, 10, 1), MoveTo::create(2, {200, 0}), nullptr));
    s.advance(1);
    expectAt(s.node, 100, 10, 0.5f);
    s.advance(1.1f);
    expectAt(s.node, 200, 0);
}

TEST(ActionComposition, AJumpKeepsWhereTheGamePutsTheNode) {
    Stage s;
    s.node->runAction(JumpBy::create(1, {0, 0}, 40, 1));
    s.advance(0.5f);
    expectAt(s.node, 0, 40, 0.1f);
    s.node->setPosition(300, 100);  // a finger drags it mid-jump
    s.advance(0.6f);
    // The rest of the hop (back down by 40) lands on top of the new place.
    expectAt(s.node, 300, 60, 0.1f);
}

TEST(ActionComposition, JumpHeightAndCount) {
    struct Case {
        const char* what;
        float height;
        int jumps;
        float at;
        float y;
    };
    const Case cases[] = {
        {"top of a single hop", 30, 1, 0.5f, 30},
        {"a negative height hops downwards", -30, 1, 0.5f, -30},
        {"top of the first of two hops", 10, 2, 0.25f, 10},
        {"between two hops", 10, 2, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        s.node->runAction(JumpBy::create(1, {100, 0}, c.height, c.jumps));
        s.advance(c.at);
        expectAt(s.node, 100 * c.at, c.y, 0.5f);
        s.advance(1);
        EXPECT_EQ(s.node->getPosition(), Vec2(100, 0));
    }
}

TEST(ActionComposition, ASequenceStepTakesItsStartValuesWhenItsTurnComes) {
    Stage s;
    s.node->runAction(Sequence::create(DelayTime::create(1), MoveTo::create(1, {100, 0})));
    s.advance(0.5f);
    s.node->setPosition(50, 0);
    s.advance(1.0f);  // half way through the move
    expectAt(s.node, 75, 0, 1);
    s.advance(0.6f);
    expectAt(s.node, 100, 0);
}

TEST(ActionComposition, TurnsAndScalesAddUpWithTheirOwnKind) {
    Stage s;
    s.node->runAction(RotateBy::create(1, 90));
    s.node->runAction(RotateBy::create(1, -30));
    s.node->runAction(ScaleBy::create(1, 2));
    s.node->runAction(ScaleBy::create(1, 1.5f, 1));
    s.advance(1.1f);
    EXPECT_FLOAT_EQ(s.node->getRotation(), 60);
    // Each multiplies the scale the node had at its start; the changes add.
    EXPECT_FLOAT_EQ(s.node->getScaleX(), 2.5f);
    EXPECT_FLOAT_EQ(s.node->getScaleY(), 2);
}

}  // namespace

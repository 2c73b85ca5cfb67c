/*
 * Checks what the action manager holds for each node: when actions start moving, how they are
 * counted, found by tag, stopped and freed. Each test builds its own running scene and steps the
 * driver by frames or seconds; actions reach the manager through calls on their node, and the last
 * test turns to the manager itself. Some tests stop or add actions from a callback, while the
 * manager is in the middle of its update.
 */
#include <gtest/gtest.h>

#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

struct Stage {
    EngineDriver driver;
    Scene* scene = nullptr;
    Stage() {
        scene = Scene::create();
        driver.run(scene);
    }
    Node* add() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST(ActionManager, ActionsWaitUntilTheirNodeRunsAndPauseWithIt) {
    Stage s;
    Node* n = Node::create();
    n->runAction(MoveBy::create(1, {60, 0}));
    s.driver.step(30);  // not in the scene yet: nothing moves
    EXPECT_EQ(n->getPositionX(), 0);

    s.scene->addChild(n);
    // The first step after joining marks time zero, so 31 steps are half a second of the move: 60
    // * 30 / 60 = 30.
    s.driver.step(31);
    EXPECT_NEAR(n->getPositionX(), 30, 0.01f);

    n->pause();
    s.driver.step(30);
    EXPECT_NEAR(n->getPositionX(), 30, 0.01f);
    n->resume();
    // Resuming needs no new step for time zero: 30 more steps finish the move exactly.
    s.driver.step(30);
    EXPECT_EQ(n->getPositionX(), 60);
}

TEST(ActionManager, ACompositeCountsAsOneRunningActionUntilItEnds) {
    Stage s;
    Node* n = s.add();
    n->runAction(Sequence::create(DelayTime::create(0.2f), MoveBy::create(0.2f, {1, 0})));
    n->runAction(Spawn::create(DelayTime::create(0.1f), DelayTime::create(0.3f)));
    n->runAction(Repeat::create(DelayTime::create(0.1f), 5));
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    // Of the lengths 0.4, 0.3 and 0.5 s only the spawn's, that of its longest part, has passed.
    s.driver.stepSeconds(0.35f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    s.driver.stepSeconds(0.2f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);  // the game's "runs no action" gate opens
}

TEST(ActionManager, TagsFindAndStopTheRightActions) {
    Stage s;
    Node* n = s.add();
    Action* first = n->runAction(MoveBy::create(1, {10, 0}));
    first->setTag(3);
    Action* second = n->runAction(MoveBy::create(1, {0, 10}));
    second->setTag(3);
    Action* other = n->runAction(RotateBy::create(1, 90));
    other->setTag(4);

    EXPECT_EQ(n->getActionByTag(3), first);
    n->stopActionByTag(3);  // only the first of that tag
    EXPECT_EQ(n->getActionByTag(3), second);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    n->stopAllActionsByTag(3);
    EXPECT_EQ(n->getActionByTag(3), nullptr);
    EXPECT_EQ(n->getActionByTag(4), other);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST(ActionManager, ActionsAddedOrRemovedByACallbackDuringTheUpdate) {
    Stage s;
    Node* a = s.add();
    Node* b = s.add();
    // Captured by reference and filled in before the first step, so the callback finds the action
    // and not null.
    Action* bMove = nullptr;
    a->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                      a->runAction(MoveBy::create(0.5f, {50, 0}));
                                      b->stopAction(bMove);
                                  })));
    bMove = b->runAction(MoveBy::create(1, {0, 60}));
    s.driver.stepSeconds(0.12f);
    const float bY = b->getPositionY();
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    s.driver.stepSeconds(1);
    EXPECT_EQ(a->getPositionX(), 50);
    EXPECT_EQ(b->getPositionY(), bY);  // stopped where it was
}

TEST(ActionManager, ACallbackThatStopsItsOwnNodeEndsTheSequenceForGood) {
    Stage s;
    Node* n = s.add();
    int later = 0;
    // The callback drops the sequence that is calling it, which must then not go on to its later
    // steps.
    n->runAction(Sequence::create(CallFunc::create([&] { n->stopAllActions(); }), DelayTime::create(0.1f),
                                  CallFunc::create([&] { ++later; })));
    s.driver.stepSeconds(0.5f);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST(ActionManager, RemovingEveryActionFreesEveryNodeOnlyTheManagerKept) {
    Stage s;
    const long before = Ref::liveObjects();
    // None of the nodes joins a scene; three nodes and three actions make the six objects counted
    // below.
    for (int i = 0; i < 3; ++i) Node::create()->runAction(MoveBy::create(10, {1, 0}));
    s.driver.step();  // the pool lets go; the manager is now their only owner
    EXPECT_EQ(Ref::liveObjects(), before + 6);
    Director::getInstance()->getActionManager()->removeAllActions();
    EXPECT_EQ(Ref::liveObjects(), before);
}

}  // namespace

/*
 * Checks the easing actions against one table of curves, first as pure functions of progress and
 * then running on a node frame by frame. The table tests wrap a 1000-point move in each ease, set
 * its progress by hand and read the curve's value back from the node's position, with no frames
 * involved. The last two tests use a running scene, so there the driver's steps supply the time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

using MakeEase = std::function<ActionEase*(ActionInterval*)>;

// One ease with sample points given as (progress, value). Values may fall below 0 or rise above 1,
// since the back and elastic curves overshoot. The end points are left out because a separate test
// covers them for the whole table.
struct Curve {
    const char* name;
    MakeEase make;
    // Known values of the curve, worked out by hand from its formula.
    std::vector<std::pair<float, float>> points;
    // The curve of its reverse, at 0.3.
    float mirrorAt03;
};

// Built on the first call and shared by the table tests. Exponential in at 0.5, for example, is
// 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125. Its reverse is exponential out, which gives 1 - 2^-3 =
// 0.875 at 0.3. An in-out curve mirrors onto itself, so its last number is its own value at 0.3.
const std::vector<Curve>& curves() {
    static const std::vector<Curve> all = {
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, {{0.5f, -0.0876975f}}, 0.9071323f},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, {{0.5f, 1.0876975f}}, -0.0801995f},
        {"back in-out",
         [](ActionInterval* a) { return EaseBackInOut::create(a); },
         {{0.25f, -0.0996818f}, {0.5f, 0.5f}, {0.75f, 1.0996818f}},
         -0.0788335f},
        {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); }, {{0.5f, 0.234375f}}, 0.680625f},
        {"bounce out",
         [](ActionInterval* a) { return EaseBounceOut::create(a); },
         {{0.2f, 0.3025f}, {0.5f, 0.765625f}},
         0.069375f},
        {"bounce in-out",
         [](ActionInterval* a) { return EaseBounceInOut::create(a); },
         {{0.25f, 0.1171875f}, {0.75f, 0.8828125f}},
         0.045f},
        {"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, {{0.5f, 0.03125f}}, 0.875f},
        {"exponential out",
         [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         {{0.5f, 0.96875f}},
         0.0078125f},
        {"exponential in-out",
         [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
         {{0.25f, 0.015625f}, {0.75f, 0.984375f}},
         0.03125f},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, {{0.5f, 0.2928932f}}, 0.4539905f},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, {{0.5f, 0.7071068f}}, 0.1089935f},
        {"sine in-out",
         [](ActionInterval* a) { return EaseSineInOut::create(a); },
         {{0.25f, 0.1464466f}, {0.5f, 0.5f}},
         0.2061074f},
        {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a); }, {{0.5f, -0.015625f}}, 0.875f},
        {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a); }, {{0.5f, 1.015625f}}, -0.0039062f},
        {"elastic in-out",
         [](ActionInterval* a) { return EaseElasticInOut::create(a); },
         {{0.25f, -0.0078125f}, {0.75f, 1.0078125f}},
         -0.015625f},
        {"elastic out, period 0.45",
         [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); },
         {{0.5f, 0.9760611f}},
         -0.0073413f},
    };
    return all;
}

// Where a 1000-point move under the ease puts the node at progress t.
float eased(ActionEase* ease, Node* node, float t) {
    // The node is reused between calls, so it goes back to the origin before the move takes its
    // starting point from it.
    node->setPosition(0, 0);
    ease->startWithTarget(node);
    ease->update(t);
    return node->getPositionX() / 1000;
}

TEST(Ease, EachCurvePassesThroughItsKnownValues) {
    EngineDriver driver;
    Node* node = Node::create();
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        for (auto [t, expected] : c.points) {
            // A new ease per sample, so no state carries over from the one before.
            ActionEase* e = c.make(MoveBy::create(1, {1000, 0}));
            EXPECT_NEAR(eased(e, node, t), expected, 2e-6) << "t = " << t;
        }
    }
}

TEST(Ease, EveryCurveStartsAndEndsExactly) {
    EngineDriver driver;
    Node* node = Node::create();
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        // Compared exactly, as the plain formula is not enough for some curves: exponential in
        // would give 2^-10 at 0 and leave the node about one point away from its start.
        EXPECT_EQ(eased(c.make(MoveBy::create(1, {1000, 0})), node, 0), 0);
        EXPECT_EQ(eased(c.make(MoveBy::create(1, {1000, 0})), node, 1), 1);
    }
}

TEST(Ease, AReverseRunsTheMirrorCurveOverTheReversedAction) {
    EngineDriver driver;
    Node* node = Node::create();
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        ActionEase* reversed = c.make(MoveBy::create(1, {1000, 0}))->reverse();
        ASSERT_NE(reversed, nullptr);
        // The reversed move heads for -1000, hence the minus sign: exponential in, reversed, puts
        // the node at -875 for progress 0.3.
        EXPECT_NEAR(eased(reversed, node, 0.3f), -c.mirrorAt03, 2e-6);
        // A clone must follow the same curve as the original, including any extra setting such as
        // the elastic period.
        EXPECT_NEAR(eased(c.make(MoveBy::create(1, {1000, 0}))->clone(), node, 0.3f),
                    eased(c.make(MoveBy::create(1, {1000, 0})), node, 0.3f), 1e-7);
    }
}

TEST(Ease, AnEasedMoveRunsOnTheNodeOverTime) {
    EngineDriver driver;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    driver.run(scene);
    node->runAction(EaseSineOut::create(MoveTo::create(1, {100, 0})));
    // 31 steps make 30 frames of 1/60 s after time 0, which is half the duration. Sine out gives
    // sin(45 degrees) = 0.7071 there, so x is 70.71 of 100.
    driver.step(31);  // the first step is time 0
    EXPECT_NEAR(node->getPositionX(), 70.71f, 0.05f);
    driver.step(30);
    // The end position is exact, and the finished action has been removed from the node.
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Ease, AnEasedSequenceFollowsTheCurveThroughAllItsSteps) {
    EngineDriver driver;
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    driver.run(scene);
    int first = 0, calls = 0;
    // The ease bends the time of the whole one-second sequence, not of each step. The curve
    // reaches one half only at 0.9 s, so the first move takes 54 of the 60 frames and the second
    // the last 6.
    node->runAction(
        EaseExponentialIn::create(Sequence::create(CallFunc::create([&] { ++first; }), MoveBy::create(0.5f, {50, 0}),
                                                   MoveBy::create(0.5f, {0, 50}), CallFunc::create([&] { ++calls; }))));
    driver.step();
    EXPECT_EQ(first, 1);  // at time 0, not a frame later
    driver.step(30);      // half the time is 2^-5 of the way: a sixteenth into the first move
    EXPECT_NEAR(node->getPositionX(), 50.0f / 16, 0.05f);
    EXPECT_EQ(calls, 0);
    driver.step(30);
    // An exact 50 in x means the first move was completed when the sequence passed on to the
    // second, not left where its last frame put it. The closing call takes no time and must still
    // run, once.
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
    EXPECT_EQ(calls, 1);
}

}  // namespace

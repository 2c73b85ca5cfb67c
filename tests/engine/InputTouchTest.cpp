/*
 * Checks how touches travel to listeners: in drawing order with the topmost node first, negative
 * fixed priorities before the scene and positive ones after it. A listener that claims a touch in
 * its began callback gets the later phases, and if it also swallows, those after it hear nothing
 * of that touch. The tests compare a list of calls with the expected one while nodes, flags,
 * pauses and scenes change, often in the middle of a touch. A scene change is requested first and
 * carried out between frames, so tests step the driver where the new scene has to be in play.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/app/View.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;

namespace {

using Calls = std::vector<std::string>;

EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

// A listener that writes "<name> <phase>" for every callback it gets.
EventListenerTouchOneByOne* recorder(Calls& calls, const std::string& name, bool claims, bool swallows,
                                     bool hasCancel = true) {
    // calls is captured by reference and must outlive the use of the listener; name and claims are
    // copied. The began callback's return value is the claim, so with claims false no other
    // callback follows for that touch.
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallows);
    l->onTouchBegan = [&calls, name, claims](Touch*, Event*) {
        calls.push_back(name + " began");
        return claims;
    };
    l->onTouchMoved = [&calls, name](Touch*, Event*) { calls.push_back(name + " moved"); };
    l->onTouchEnded = [&calls, name](Touch*, Event*) { calls.push_back(name + " ended"); };
    if (hasCancel) l->onTouchCancelled = [&calls, name](Touch*, Event*) { calls.push_back(name + " cancelled"); };
    return l;
}

// The parent keeps the node alive; the returned pointer is plain, so a test that takes the node
// out and goes on using it holds a RefPtr. The node gets no size, yet it hears touches at the
// points used here, since dispatch does not look at where a touch falls.
Node* addNode(Node* parent, int z = 0) {
    Node* n = Node::create();
    parent->addChild(n, z);
    return n;
}

void listenOn(Node* node, EventListener* l) { events()->addEventListenerWithSceneGraphPriority(l, node); }

// A touch that begins, moves once and ends.
void touchAndDrag(EngineDriver& driver) {
    driver.touchBegin({100, 100});
    driver.touchMove({120, 100});
    driver.touchEnd({140, 100});
}

TEST(InputTouch, ClaimingAndSwallowingDecideWhoHearsTheRest) {
    struct Case {
        const char* what;
        bool upperClaims, upperSwallows, lowerClaims;
        Calls expected;
    };
    // The lower listener swallows too, but nothing lies beneath it. Swallowing takes effect with a
    // claim: in the third case the upper listener declines, so the touch goes on to the lower one.
    // In the last case nobody claims, and the move and the end have no taker.
    const Case cases[] = {
        {"claimed and swallowed", true, true, true, {"up began", "up moved", "up ended"}},
        {"claimed, not swallowed",
         true,
         false,
         true,
         {"up began", "low began", "up moved", "low moved", "up ended", "low ended"}},
        {"declined by a swallowing listener", false, true, true, {"up began", "low began", "low moved", "low ended"}},
        {"claimed by nobody", false, false, false, {"up began", "low began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineDriver driver;
        Calls calls;
        Scene* scene = Scene::create();
        Node* lower = addNode(scene);
        Node* upper = addNode(scene);  // added later, drawn on top
        listenOn(lower, recorder(calls, "low", c.lowerClaims, true));
        listenOn(upper, recorder(calls, "up", c.upperClaims, c.upperSwallows));
        driver.run(scene);
        touchAndDrag(driver);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(InputTouch, WhatIsDrawnOnTopHearsFirst) {
    EngineDriver driver;
    Calls calls;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    // A child with a z of zero or more is drawn after its parent, one below zero before it. So
    // button lies above panel, which lies above sprite and layer, while backdrop falls behind
    // layer itself.
    Node* panel = addNode(layer, 500);
    Node* button = addNode(panel);
    Node* sprite = addNode(layer, 0);
    Node* backdrop = addNode(layer, -1);
    // Registered in an order unlike the drawing order.
    listenOn(layer, recorder(calls, "layer", false, true));
    listenOn(backdrop, recorder(calls, "backdrop", false, true));
    listenOn(sprite, recorder(calls, "sprite", false, true));
    listenOn(panel, recorder(calls, "panel", false, true));
    listenOn(button, recorder(calls, "button", false, true));
    // Nobody claims, so one tap shows the whole order. Fixed listeners hear by rising number: -5,
    // then -1, then the scene, then 1.
    events()->addEventListenerWithFixedPriority(recorder(calls, "after", false, true), 1);
    events()->addEventListenerWithFixedPriority(recorder(calls, "first", false, true), -5);
    events()->addEventListenerWithFixedPriority(recorder(calls, "second", false, true), -1);
    driver.run(scene);

    driver.tap({10, 10});
    EXPECT_EQ(calls, (Calls{"first began", "second began", "button began", "panel began", "sprite began", "layer began",
                            "backdrop began", "after began"}));

    // The order follows the scene as it is at the time of the touch.
    calls.clear();
    // 600 passes the panel's 500, so sprite moves ahead of panel and of panel's child button,
    // without registering anything again.
    sprite->setLocalZOrder(600);
    driver.tap({10, 10});
    EXPECT_EQ(calls, (Calls{"first began", "second began", "sprite began", "button began", "panel began", "layer began",
                            "backdrop began", "after began"}));
}

TEST(InputTouch, EnabledFlagMayChangeDuringATouch) {
    EngineDriver driver;
    Calls calls;
    Scene* scene = Scene::create();
    Node* lower = addNode(scene);
    Node* upper = addNode(scene);
    auto* low = recorder(calls, "low", true, true);
    auto* up = recorder(calls, "up", true, true);
    listenOn(lower, low);
    listenOn(upper, up);
    driver.run(scene);

    // Off at the begin: the touch goes on below and is not claimed above,
    // so switching on again mid-touch brings none of it.
    up->setEnabled(false);
    driver.touchBegin({1, 1});
    up->setEnabled(true);
    driver.touchMove({2, 2});
    driver.touchEnd({3, 3});
    EXPECT_EQ(calls, (Calls{"low began", "low moved", "low ended"}));

    // Claimed, then off: no moves while off; back on, it hears the end.
    calls.clear();
    driver.touchBegin({1, 1});
    up->setEnabled(false);
    driver.touchMove({2, 2});
    up->setEnabled(true);
    driver.touchEnd({3, 3});
    // The move reached neither listener: up was off, and low never claimed this touch, because up
    // had swallowed its begin.
    EXPECT_EQ(calls, (Calls{"up began", "up ended"}));

    // Switched off in its own began callback, it still swallows what it claimed.
    calls.clear();
    up->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("up began");
        up->setEnabled(false);
        return true;
    };
    driver.tap({1, 1});
    // Being off hides the end from up, but its claim still keeps low out, and the claim is
    // released when the touch ends.
    EXPECT_EQ(calls, (Calls{"up began"}));
    EXPECT_EQ(up->getClaimedTouch(), nullptr);
}

TEST(InputTouch, ListenerGoesWithItsNode) {
    EngineDriver driver;
    Calls calls;
    Scene* scene = Scene::create();
    // Kept alive elsewhere, so only the removal can drop its listener.
    RefPtr<Node> item = addNode(scene);
    // The test holds the listener as well, so its registration and claim can still be read after
    // the dispatcher lets go of it.
    RefPtr<EventListenerTouchOneByOne> held = recorder(calls, "item", true, true);
    listenOn(item.get(), held.get());
    driver.run(scene);
    ASSERT_EQ(events()->getListenerCount(), 1u);

    // Removed while it holds a touch: it hears nothing more and is dropped.
    driver.touchBegin({1, 1});
    item->removeFromParent();
    EXPECT_FALSE(held->isRegistered());
    EXPECT_EQ(held->getClaimedTouch(), nullptr);
    EXPECT_EQ(events()->getListenerCount(), 0u);
    driver.touchMove({2, 2});
    driver.touchEnd({3, 3});
    EXPECT_EQ(calls, (Calls{"item began"}));
}

TEST(InputTouch, NodeTakenOutWithoutCleanupIsDeafUntilItReturns) {
    EngineDriver driver;
    Calls calls;
    Scene* scene = Scene::create();
    RefPtr<Node> item = addNode(scene);
    listenOn(item.get(), recorder(calls, "item", true, true));
    driver.run(scene);

    // Without cleanup the listener keeps its registration but falls silent, and adding the node
    // back is enough to make it hear again.
    item->removeFromParentAndCleanup(false);
    driver.tap({1, 1});
    EXPECT_TRUE(calls.empty());
    scene->addChild(item.get());
    driver.tap({1, 1});
    EXPECT_EQ(calls, (Calls{"item began", "item ended"}));
}

// The order is kept between events; whatever changes the scene's tree in the
// middle of a drag must show from the very next event, and no sooner.
TEST(InputTouch, ADragHearsTheTreeAsItIsAtEachEvent) {
    EngineDriver driver;
    Calls calls;
    Scene* scene = Scene::create();
    Node* below = addNode(scene, -1);
    Node* up = addNode(scene);
    RefPtr<Node> low = addNode(below);
    listenOn(low.get(), recorder(calls, "low", true, false));
    auto* upper = recorder(calls, "up", true, false);
    std::function<void()> inUpsMove;
    upper->onTouchMoved = [&](Touch*, Event*) {
        calls.push_back("up moved");
        // The change is moved out and inUpsMove emptied before it runs, so the second queued move
        // does not run it again.
        if (inUpsMove) std::exchange(inUpsMove, nullptr)();
    };
    listenOn(up, upper);
    driver.run(scene);
    driver.touchBegin({1, 1});
    ASSERT_EQ(calls, (Calls{"up began", "low began"}));

    // Brought on top by a callback: the rest of this move keeps the order it
    // began with, the next move (in the same frame) has the new one.
    calls.clear();
    inUpsMove = [&] { below->setLocalZOrder(10); };
    // Both moves are queued before a single step, so they share a frame. With z 10, below and its
    // child low are drawn above up by the time the second one is delivered.
    events()->queueTouch(TouchPhase::MOVED, {2, 766});
    events()->queueTouch(TouchPhase::MOVED, {3, 766});
    driver.step();
    EXPECT_EQ(calls, (Calls{"up moved", "low moved", "low moved", "up moved"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        Calls heard;
    };
    // The steps build on one another within one drag, so their order matters. low keeps its claim
    // while it is out of the tree, which is why it hears moves again once it is back.
    const Step steps[] = {
        {"its parent sent below again", [&] { below->setLocalZOrder(-1); }, {"up moved", "low moved"}},
        // Paused as it leaves the running scene, it hears nothing.
        {"taken out without cleanup", [&] { low->removeFromParentAndCleanup(false); }, {"up moved"}},
        {"put back, under the node that was above it", [&] { up->addChild(low.get()); }, {"low moved", "up moved"}},
        {"moved under a parent drawn below, in one go",
         [&] {
             // Taken out and put back before the next event: the pause from leaving is over by
             // then, so no move is missed.
             low->removeFromParentAndCleanup(false);
             below->addChild(low.get());
         },
         {"up moved", "low moved"}},
        {"a newcomer on top, which never claimed the touch",
         [&] { listenOn(addNode(scene, 50), recorder(calls, "new", true, false)); },
         {"up moved", "low moved"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        calls.clear();
        s.change();
        driver.touchMove({4, 4});
        EXPECT_EQ(calls, s.heard);
    }
    calls.clear();
    driver.touchEnd({5, 5});
    driver.touchBegin({6, 6});
    // The newcomer had no claim and so missed the end, but it takes part from the next begin, and
    // with z 50 it hears that first.
    EXPECT_EQ(calls, (Calls{"up ended", "low ended", "new began", "up began", "low began"}));
}

TEST(InputTouch, PausedNodeHearsNothingUntilResumed) {
    EngineDriver driver;
    Calls calls;
    Scene* scene = Scene::create();
    Node* item = addNode(scene);
    listenOn(item, recorder(calls, "item", true, true));
    driver.run(scene);

    driver.touchBegin({1, 1});
    item->pause();
    driver.touchMove({2, 2});
    driver.touchEnd({2, 2});
    driver.tap({1, 1});
    item->resume();
    driver.tap({1, 1});
    // The first began belongs to the touch held at the pause, whose move and end are not delivered
    // later. The tap made while paused leaves no trace; the last two entries come from the tap
    // after resuming.
    EXPECT_EQ(calls, (Calls{"item began", "item began", "item ended"}));
}

TEST(InputTouch, CallbacksMayRemoveNodesAndListeners) {
    EngineDriver driver;
    Calls calls;
    Scene* scene = Scene::create();
    Node* lower = addNode(scene);
    Node* upper = addNode(scene);
    listenOn(lower, recorder(calls, "low", true, true));
    auto* up = EventListenerTouchOneByOne::create();
    up->setSwallowTouches(false);
    // A tapped item that takes itself away and everything below it.
    up->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("up began");
        // lower is next in line for this very touch, since up does not swallow. Once removed it
        // must not be called, although the dispatch has already begun.
        lower->removeFromParent();
        upper->removeFromParent();
        return true;
    };
    listenOn(upper, up);
    driver.run(scene);
    driver.tap({1, 1});
    // up claimed the touch, but its listener went with its node, so the end finds nobody.
    EXPECT_EQ(calls, (Calls{"up began"}));
    EXPECT_EQ(events()->getListenerCount(), 0u);
}

TEST(InputTouch, CancelGoesToTheCancelCallbackOrElseArrivesAsAnEnd) {
    struct Case {
        const char* what;
        bool hasCancel;
        bool bySecondBegin;  // else the host cancels
        Calls expected;
    };
    const Case cases[] = {
        {"host cancel", true, false, {"item began", "item cancelled"}},
        {"host cancel, no cancel callback", false, false, {"item began", "item ended"}},
        {"second begin", true, true, {"item began", "item cancelled", "item began", "item ended"}},
        {"second begin, no cancel callback", false, true, {"item began", "item ended", "item began", "item ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineDriver driver;
        Calls calls;
        Scene* scene = Scene::create();
        auto* item = recorder(calls, "item", true, true, c.hasCancel);
        listenOn(scene, item);
        driver.run(scene);
        driver.touchBegin({1, 1});
        if (c.bySecondBegin) {
            // A begin while a touch is still held first closes the old touch as a cancel, then
            // starts a new one. That gives four entries: one pair for the touch at (1, 1) and one
            // for the touch at (5, 5).
            driver.touchBegin({5, 5});
            driver.touchEnd({5, 5});
        } else {
            driver.touchCancel({1, 1});
        }
        // Whatever happened, the touch is over and nothing is left claimed.
        driver.touchMove({6, 6});
        driver.touchEnd({6, 6});
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(item->getClaimedTouch(), nullptr);
        EXPECT_EQ(events()->getCurrentTouch(), nullptr);
    }
}

TEST(InputTouch, LocationsAreDesignPointsUnderExactFit) {
    // A window twice as wide as the design space: x halves, y flips.
    EngineDriver driver({2048, 768});
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::EXACT_FIT);
    Scene* scene = Scene::create();
    Node* box = addNode(scene);
    box->setContentSize({100, 100});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(300, 300);
    struct Seen {
        Vec2 location, previous, start, inBox, inBoxAR;
        int id;
    };
    std::vector<Seen> seen;
    auto record = [&](Touch* t) {
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getStartLocation(),
                        box->convertTouchToNodeSpace(t), box->convertTouchToNodeSpaceAR(t), t->getID()});
    };
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        record(t);
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { record(t); };
    l->onTouchEnded = [&](Touch* t, Event*) { record(t); };
    listenOn(box, l);
    driver.run(scene);

    // These are window points, with y counted down from the top: (500, 568) becomes x 500 / 2 =
    // 250 and y 768 - 568 = 200 in design points.
    events()->queueTouch(TouchPhase::BEGAN, {500, 568});
    events()->queueTouch(TouchPhase::MOVED, {600, 468});
    events()->queueTouch(TouchPhase::ENDED, {700, 368});
    driver.step();
    ASSERT_EQ(seen.size(), 3u);
    const Vec2 start{250, 200};
    const Vec2 points[] = {{250, 200}, {300, 300}, {350, 400}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].location, points[i]);
        // At the begin there is no earlier point, so the previous location equals the current one.
        EXPECT_EQ(seen[i].previous, points[i == 0 ? 0 : i - 1]);
        EXPECT_EQ(seen[i].start, start);
        // With size 100 and its anchor in the middle at (300, 300), the box has its lower left
        // corner at (250, 250). The plain conversion measures from that corner, the AR one from
        // the anchor: the first point, (250, 200), gives (0, -50) and (-50, -100).
        EXPECT_EQ(seen[i].inBox, (points[i] - Vec2{250, 250}));
        EXPECT_EQ(seen[i].inBoxAR, (points[i] - Vec2{300, 300}));
        EXPECT_EQ(seen[i].id, 0);
    }

    // The driver speaks design points and lands on them.
    seen.clear();
    driver.tap({512, 384});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].location, (Vec2{512, 384}));
    EXPECT_EQ(seen[1].location, seen[1].start);
}

TEST(InputTouch, MovesAndEndsWithoutABeginAreIgnored) {
    EngineDriver driver;
    Calls calls;
    Scene* scene = Scene::create();
    listenOn(scene, recorder(calls, "scene", true, true));
    driver.run(scene);
    // No touch is in progress, so nobody holds a claim to receive these, and no begin is made up
    // for them.
    driver.touchMove({1, 1});
    driver.touchEnd({1, 1});
    driver.touchCancel({1, 1});
    EXPECT_TRUE(calls.empty());
}

TEST(InputTouch, ScenesOutOfPlayHearNothing) {
    EngineDriver driver;
    Calls calls;
    Scene* first = Scene::create();
    listenOn(first, recorder(calls, "first", true, true));
    driver.run(first);

    Scene* pushed = Scene::create();
    listenOn(pushed, recorder(calls, "pushed", true, true));
    Director::getInstance()->pushScene(pushed);
    driver.step();
    driver.tap({1, 1});
    EXPECT_EQ(calls, (Calls{"pushed began", "pushed ended"}));

    calls.clear();
    Director::getInstance()->popScene();
    driver.step();
    driver.tap({1, 1});
    // first stayed on the stack with its listener, and hears again once it is back in play.
    EXPECT_EQ(calls, (Calls{"first began", "first ended"}));
}

TEST(InputTouch, InputLeftInTheFrameOfASceneChangeGoesNowhere) {
    EngineDriver driver;
    Calls calls;
    RefPtr<Scene> next = Scene::create();  // waits across frames for its turn
    listenOn(next.get(), recorder(calls, "next", true, true));
    Scene* first = Scene::create();
    auto* leaving = recorder(calls, "first", true, false);
    leaving->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("first began");
        Director::getInstance()->replaceScene(next.get());
        return true;
    };
    listenOn(first, leaving);
    // Under the scene's own listener, and not swallowed: still out of reach.
    listenOn(addNode(first, -1), recorder(calls, "below", true, true));
    events()->addEventListenerWithFixedPriority(recorder(calls, "fixed", false, false), 1);
    driver.run(first);

    // All three events belong to one frame. The first begin makes the scene ask for its
    // replacement; the end and the second begin come after that, and the scene's listeners hear
    // neither, even though one of them had claimed the touch.
    events()->queueTouch(TouchPhase::BEGAN, {1, 767});
    events()->queueTouch(TouchPhase::ENDED, {1, 767});
    events()->queueTouch(TouchPhase::BEGAN, {2, 767});
    driver.step();
    // Fixed listeners belong to no scene and hear on.
    EXPECT_EQ(calls, (Calls{"first began", "fixed began", "fixed began"}));
    ASSERT_EQ(Director::getInstance()->getNextScene(), next.get());

    calls.clear();
    driver.touchEnd({2, 1});  // the end of a touch it never saw begin
    driver.tap({3, 1});
    // fixed is missing here because its priority 1 comes after the scene, and next claims and
    // swallows the tap.
    EXPECT_EQ(calls, (Calls{"next began", "next ended"}));
}

TEST(InputTouch, AKeptUnregisteredListenerHearsNothingUntilRegistered) {
    EngineDriver driver;
    Calls calls;
    Scene* scene = Scene::create();
    driver.run(scene);
    RefPtr<EventListenerTouchOneByOne> kept = recorder(calls, "kept", true, true);
    // Frames pass and the enabled flag flips, and neither may register the listener by itself.
    driver.step(2);
    kept->setEnabled(false);
    kept->setEnabled(true);
    driver.tap({1, 1});
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(kept->isRegistered());

    listenOn(scene, kept.get());
    driver.tap({1, 1});
    EXPECT_EQ(calls, (Calls{"kept began", "kept ended"}));
    // Registered once only.
    events()->addEventListenerWithFixedPriority(kept.get(), -1);
    EXPECT_EQ(events()->getListenerCount(), 1u);
    EXPECT_TRUE(driver.logged("EventDispatcher: the listener is already registered"));
}

// A scene that reports itself as a transition, without any effect of its own; enough to see how
// dispatch treats the scenes under it.
class FakeTransition : public Scene {
public:
    static FakeTransition* create() { return createAutoreleased<FakeTransition>(); }
    bool isTransition() const override { return true; }
};

TEST(InputTouch, NothingReachesTheScenesOfATransition) {
    EngineDriver driver;
    Calls calls;
    FakeTransition* transition = FakeTransition::create();
    Scene* incoming = Scene::create();
    transition->addChild(incoming);
    listenOn(incoming, recorder(calls, "incoming", true, true));
    // incoming hangs in the running tree like an ordinary child, so its silence comes from the
    // running scene being a transition.
    driver.run(transition);
    driver.tap({1, 1});
    EXPECT_TRUE(calls.empty());
}

}  // namespace

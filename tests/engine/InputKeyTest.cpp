/*
 * Checks which keyboard listeners hear a key, in what order and with which target. Each test
 * builds scenes, attaches listeners that write to a list, then sends keys through the driver or
 * queues them directly and steps a frame. Listeners on nodes go by drawing order, topmost first,
 * with a negative fixed priority before them and a positive one after them. A key is not swallowed
 * on the way, but a pending scene change cuts the old scene off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineDriver.h"

using namespace engine;
using testing_support::EngineDriver;
using KeyCode = EventKeyboard::KeyCode;

namespace {

using Calls = std::vector<std::string>;

EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

EventListenerKeyboard* recorder(Calls& calls, const std::string& name) {
    auto* l = EventListenerKeyboard::create();
    // name is copied, but calls is held by reference, so the list must live as long as keys can
    // reach the listener.
    l->onKeyPressed = [&calls, name](KeyCode k, Event*) {
        calls.push_back(name + " pressed " + std::to_string(static_cast<int>(k)));
    };
    l->onKeyReleased = [&calls, name](KeyCode k, Event*) {
        calls.push_back(name + " released " + std::to_string(static_cast<int>(k)));
    };
    return l;
}

TEST(InputKey, EveryKeyListenerOfTheRunningSceneHearsTheKey) {
    EngineDriver driver;
    Calls calls;
    Scene* scene = Scene::create();
    Layer* level = Layer::create();
    scene->addChild(level);
    Layer* panel = Layer::create();
    level->addChild(panel, 500);
    events()->addEventListenerWithSceneGraphPriority(recorder(calls, "level"), level);
    events()->addEventListenerWithSceneGraphPriority(recorder(calls, "panel"), panel);
    events()->addEventListenerWithFixedPriority(recorder(calls, "host"), 1);
    // A listener without callbacks is passed over.
    events()->addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), level);
    driver.run(scene);

    driver.pressBack();
    // panel is a child of level with z 500, so it is drawn above it and hears first; the host's
    // fixed priority 1 comes after the scene. The press reaches all three before the release
    // starts.
    EXPECT_EQ(calls, (Calls{"panel pressed 6", "level pressed 6", "host pressed 6", "panel released 6",
                            "level released 6", "host released 6"}));
}

TEST(InputKey, TheTargetOfTheEventIsTheListenersNode) {
    EngineDriver driver;
    Scene* scene = Scene::create();
    Layer* level = Layer::create();
    scene->addChild(level);
    std::vector<Node*> targets;
    auto* onLevel = EventListenerKeyboard::create();
    onLevel->onKeyReleased = [&](KeyCode, Event* e) { targets.push_back(e->getCurrentTarget()); };
    events()->addEventListenerWithSceneGraphPriority(onLevel, level);
    auto* fixed = EventListenerKeyboard::create();
    fixed->onKeyReleased = onLevel->onKeyReleased;
    events()->addEventListenerWithFixedPriority(fixed, -1);
    driver.run(scene);
    driver.pressKey(KeyCode::KEY_A);
    // Priority -1 puts the fixed listener first, and having no node it reports a null target.
    EXPECT_EQ(targets, (std::vector<Node*>{nullptr, level}));
}

TEST(InputKey, CoveredAndReplacedScenesHearNoKey) {
    EngineDriver driver;
    Calls calls;
    Scene* covered = Scene::create();
    events()->addEventListenerWithSceneGraphPriority(recorder(calls, "covered"), covered);
    driver.run(covered);

    // The scene on top leaves on the back key, and a second press arrives in
    // the same frame.
    Scene* top = Scene::create();
    RefPtr<Scene> next = Scene::create();  // waits across frames for its turn
    events()->addEventListenerWithSceneGraphPriority(recorder(calls, "next"), next.get());
    auto* back = recorder(calls, "top");
    back->onKeyReleased = [&](KeyCode k, Event*) {
        calls.push_back("top released " + std::to_string(static_cast<int>(k)));
        Director::getInstance()->replaceScene(next.get());
    };
    events()->addEventListenerWithSceneGraphPriority(back, top);
    Director::getInstance()->pushScene(top);
    driver.step();

    // All four events wait for the same frame. The first release asks for the new scene, and from
    // then on top hears nothing, so the second press and release are lost rather than asking for
    // the change twice.
    for (bool pressed : {true, false, true, false}) events()->queueKey(KeyCode::KEY_BACK, pressed);
    driver.step();
    EXPECT_EQ(calls, (Calls{"top pressed 6", "top released 6"}));
    // The change is still pending at this point; it takes place in a later frame.
    EXPECT_EQ(Director::getInstance()->getNextScene(), next.get());

    calls.clear();
    driver.pressKey(KeyCode::KEY_ESCAPE);
    const std::string escape = std::to_string(static_cast<int>(KeyCode::KEY_ESCAPE));
    // next hears the press too, so the scene change comes before the key is delivered.
    EXPECT_EQ(calls, (Calls{"next pressed " + escape, "next released " + escape}));
}

}  // namespace

#pragma once
#include "engine/app/Director.h"
#include "engine/app/EventDispatcher.h"
#include "engine/input/EventListener.h"

// The key listener alone, for a screen that takes no touches of its own.
template <class Screen>
void ListenToKeys(Screen* screen) {
    using namespace engine;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [screen](EventKeyboard::KeyCode k, Event* e) { screen->onKeyReleased(k, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, screen);
}

// Every screen hears the player the same way: a one-by-one touch listener
// that swallows, bound to the screen's touch handlers, then a key listener
// bound to its onKeyReleased, both at the screen's scene-graph priority and
// registered in that order. Returns the touch listener, which screens keep
// for setTouchOn and setTouchOff.
template <class Screen>
engine::EventListenerTouchOneByOne* ListenToPlayer(Screen* screen) {
    using namespace engine;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    EventListenerTouchOneByOne* touches = createTouchListenerFor(screen);
    dispatcher->addEventListenerWithSceneGraphPriority(touches, screen);
    ListenToKeys(screen);
    return touches;
}

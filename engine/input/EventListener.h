#pragma once
#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Event.h"

namespace engine {

class EventDispatcher;
class Node;

// Receives input once registered with the dispatcher, either with a node (in
// the order the scene is drawn, topmost first) or with a fixed priority. A
// listener may also be made and kept unregistered, to be switched on later.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return _type; }
    // May change at any time, also inside a callback; a disabled listener
    // hears nothing.
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    // The node it was registered with; null for a fixed priority.
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

// Touches one at a time. Only a touch whose began callback returned true
// (a claimed touch) is moved and ended on this listener; a swallowing
// listener keeps the touches it claims from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool init() { return true; }

    void setSwallowTouches(bool on) { _swallow = on; }
    bool isSwallowTouches() const { return _swallow; }
    // The touch this listener claimed and that has not ended yet.
    Touch* getClaimedTouch() const { return _claimed.get(); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    // Without it a cancelled touch arrives as an end.
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool _swallow = false;
    RefPtr<Touch> _claimed;
};

// A swallowing one-by-one listener bound to the target's touch handlers:
// onTouchBegan, onTouchMoved, onTouchEnded and, when the target has one,
// onTouchCancelled (without it a cancel arrives as an end).
template <class T>
EventListenerTouchOneByOne* createTouchListenerFor(T* target) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [target](Touch* t, Event* e) { return target->onTouchBegan(t, e); };
    l->onTouchMoved = [target](Touch* t, Event* e) { target->onTouchMoved(t, e); };
    l->onTouchEnded = [target](Touch* t, Event* e) { target->onTouchEnded(t, e); };
    if constexpr (requires(Touch * t, Event * e) { target->onTouchCancelled(t, e); })
        l->onTouchCancelled = [target](Touch* t, Event* e) { target->onTouchCancelled(t, e); };
    return l;
}

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Stage.h"

namespace engine {

class Node;
class Scene;

// Delivers queued input to the listeners of the running scene.
//
// The host queues raw input in window pixels (y down); the director calls
// dispatchQueued() once a frame with the mapping of pixels to design points,
// and tells the dispatcher which scene listens whenever that changes.
// Listeners registered with a node hear in the order the scene is drawn,
// topmost first (a child at z 500 before its parent); they hear nothing while
// their node is paused or outside the listening scene. Listeners of fixed
// priority belong to no scene: negative priorities go before the scene's
// listeners, zero and positive after, lower first. That order is kept from
// one event to the next (a drag sends a move a frame) and worked out again
// from the scene at the first event after a listener comes or goes, the
// listening scene changes or any node's children or their z change.
//
// One pointer at a time: a touch begins, moves and ends; a new begin while
// one is down cancels the old one first.
class EventDispatcher final : public NodeListeners {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A listener is registered once; the dispatcher holds it until removed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) override;
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target) override;
    void pauseEventListenersForTarget(Node* target) override;
    void resumeEventListenersForTarget(Node* target) override;
    size_t getListenerCount() const { return _listeners.size(); }

    // The scene whose listeners hear input; null while none may (no scene
    // runs, a transition plays, or a scene change is asked for and not yet
    // made). The director hands it over whenever that changes, also in the
    // middle of a delivery: what is left of the frame's input then reaches
    // no scene's listener.
    void setListeningScene(Scene* scene);

    void queueTouch(TouchPhase phase, const Vec2& pixel);
    void queueKey(EventKeyboard::KeyCode code, bool pressed);
    // Delivers the input queued since the last frame, its window pixels
    // mapped to design points by `toDesign`.
    using PixelMapping = std::function<Vec2(const Vec2& pixel)>;
    void dispatchQueued(const PixelMapping& toDesign);
    // The touch that is down, if any.
    Touch* getCurrentTouch() const { return _current.get(); }
    // Drops every listener and queued event.
    void reset();

private:
    struct Queued {
        bool isKey;
        TouchPhase phase;
        Vec2 pixel;
        EventKeyboard::KeyCode key;
        bool pressed;
    };

    // A delivery holds on to the order it started with, whatever its
    // callbacks change, as the listeners in it may be removed meanwhile.
    using Order = std::shared_ptr<const std::vector<RefPtr<EventListener>>>;
    struct KeptOrder {
        Order listeners;
        uint64_t treeChanges = 0;
    };

    bool admit(EventListener* listener);
    void unregister(EventListener* listener);
    Order inOrder(EventListener::Type type);
    std::vector<RefPtr<EventListener>> workOutOrder(EventListener::Type type) const;
    void forgetOrders();
    bool canReceive(const EventListener* listener) const;

    void dispatchTouch(TouchPhase phase, const Vec2& pixel, const Vec2& point);
    void deliverBegan(Touch* touch);
    void deliverToClaimants(Touch* touch, TouchPhase phase);
    void finishTouch(TouchPhase phase);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed);

    // In registration order.
    std::vector<RefPtr<EventListener>> _listeners;
    // By listener type: touches, keys.
    KeptOrder _orders[2];
    std::unordered_set<const Node*> _pausedNodes;
    std::vector<Queued> _queue;
    RefPtr<Touch> _current;
    Scene* _listeningScene = nullptr;
};

}  // namespace engine

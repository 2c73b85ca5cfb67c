#include "engine/app/EventDispatcher.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// The one pointer's index, as a phone reports its first finger.
constexpr int kPointerId = 0;

using VisitIndex = std::unordered_map<const Node*, int>;

// Numbers the nodes in the order Node::visit draws them.
void indexVisitOrder(const Node* node, VisitIndex& index, int& next) {
    const std::vector<Node*>& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) indexVisitOrder(kids[i], index, next);
    index[node] = next++;
    for (; i < kids.size(); ++i) indexVisitOrder(kids[i], index, next);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() { reset(); }

// --- registration --------------------------------------------------------

bool EventDispatcher::admit(EventListener* listener) {
    if (!listener) {
        logWarning("EventDispatcher: no listener given");
        return false;
    }
    if (listener->_registered) {
        logWarning("EventDispatcher: the listener is already registered");
        return false;
    }
    listener->_registered = true;
    _listeners.emplace_back(listener);
    forgetOrders();
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        logWarning("EventDispatcher: scene-graph listener without a node");
        return;
    }
    if (admit(listener)) listener->_node = node;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!admit(listener)) return;
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    listener->_node = nullptr;
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimed.reset();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    unregister(listener);
    // A listener removed inside its own callback lives on in the delivery's
    // snapshot until the callback has returned.
    _listeners.erase(it);
    forgetOrders();
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
    if (!target) return;
    _pausedNodes.erase(target);
    const size_t removed = std::erase_if(_listeners, [&](const RefPtr<EventListener>& l) {
        if (l->_node != target) return false;
        unregister(l.get());
        return true;
    });
    if (removed) forgetOrders();
}

void EventDispatcher::pauseEventListenersForTarget(Node* target) {
    if (target) _pausedNodes.insert(target);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target) { _pausedNodes.erase(target); }

void EventDispatcher::reset() {
    for (auto& l : _listeners) unregister(l.get());
    _listeners.clear();
    forgetOrders();
    _pausedNodes.clear();
    _queue.clear();
    _current.reset();
    _listeningScene = nullptr;
}

void EventDispatcher::setListeningScene(Scene* scene) {
    if (scene == _listeningScene) return;
    _listeningScene = scene;
    forgetOrders();
}

// --- order and eligibility -----------------------------------------------

void EventDispatcher::forgetOrders() {
    for (KeptOrder& kept : _orders) kept.listeners.reset();
}

EventDispatcher::Order EventDispatcher::inOrder(EventListener::Type type) {
    KeptOrder& kept = _orders[type == EventListener::Type::TOUCH_ONE_BY_ONE ? 0 : 1];
    const uint64_t changes = Node::treeChanges();
    if (!kept.listeners || kept.treeChanges != changes) {
        kept.listeners = std::make_shared<const std::vector<RefPtr<EventListener>>>(workOutOrder(type));
        kept.treeChanges = changes;
    }
#ifndef NDEBUG
    // Debug builds (the sanitizer tests among them) check the kept order
    // against the walk at every event: a stale order would misroute a touch.
    const auto walked = workOutOrder(type);
    if (!std::equal(kept.listeners->begin(), kept.listeners->end(), walked.begin(), walked.end(),
                    [](const auto& a, const auto& b) { return a.get() == b.get(); })) {
        logWarning("EventDispatcher: the kept listener order is stale");
        std::abort();
    }
#endif
    return kept.listeners;
}

std::vector<RefPtr<EventListener>> EventDispatcher::workOutOrder(EventListener::Type type) const {
    struct Ranked {
        EventListener* listener;
        int bucket;  // 0 fixed before the scene, 1 the scene, 2 fixed after
        int key;
    };
    std::vector<Ranked> ranked;
    VisitIndex index;
    bool indexed = false;
    for (const auto& ref : _listeners) {
        EventListener* l = ref.get();
        if (l->getType() != type) continue;
        if (!l->_node) {
            ranked.push_back({l, l->_fixedPriority < 0 ? 0 : 2, l->_fixedPriority});
            continue;
        }
        if (!indexed) {
            indexed = true;
            int next = 0;
            if (_listeningScene) indexVisitOrder(_listeningScene, index, next);
        }
        auto it = index.find(l->_node);
        if (it == index.end()) continue;  // not in the listening scene
        ranked.push_back({l, 1, -it->second});
    }
    // Stable, so equals keep their registration order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.bucket != b.bucket ? a.bucket < b.bucket : a.key < b.key;
    });
    std::vector<RefPtr<EventListener>> out;
    out.reserve(ranked.size());
    for (const Ranked& r : ranked) out.emplace_back(r.listener);
    return out;
}

bool EventDispatcher::canReceive(const EventListener* l) const {
    if (!l->_registered || !l->_enabled) return false;
    if (!l->_node) return true;
    return !_pausedNodes.count(l->_node) && _listeningScene;
}

// --- delivery ------------------------------------------------------------

void EventDispatcher::queueTouch(TouchPhase phase, const Vec2& pixel) {
    _queue.push_back({false, phase, pixel, EventKeyboard::KeyCode::KEY_NONE, false});
}

void EventDispatcher::queueKey(EventKeyboard::KeyCode code, bool pressed) {
    _queue.push_back({true, TouchPhase::BEGAN, {}, code, pressed});
}

void EventDispatcher::dispatchQueued(const PixelMapping& toDesign) {
    // Input queued by a callback waits for the next frame.
    std::vector<Queued> batch;
    batch.swap(_queue);
    for (const Queued& q : batch) {
        if (q.isKey)
            dispatchKey(q.key, q.pressed);
        else
            dispatchTouch(q.phase, q.pixel, toDesign(q.pixel));
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Vec2& pixel, const Vec2& point) {
    if (phase == TouchPhase::BEGAN) {
        // With one pointer a second begin means the host lost the first
        // touch's end; cancel it so no listener keeps a drag of a finger that
        // is gone.
        if (_current) finishTouch(TouchPhase::CANCELLED);
        Touch* touch = new Touch(kPointerId, point, pixel);
        _current.reset(touch);
        touch->release();
        deliverBegan(touch);
        return;
    }
    if (!_current) return;  // the rest of a touch whose begin was never seen
    _current->moveTo(point, pixel);
    if (phase == TouchPhase::MOVED) {
        RefPtr<Touch> touch = _current;
        deliverToClaimants(touch.get(), phase);
    } else {
        finishTouch(phase);
    }
}

void EventDispatcher::deliverBegan(Touch* touch) {
    RefPtr<Touch> hold = touch;
    EventTouch event(TouchPhase::BEGAN, touch);
    const Order order = inOrder(EventListener::Type::TOUCH_ONE_BY_ONE);
    for (const auto& ref : *order) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
        if (!canReceive(l) || !l->onTouchBegan) continue;
        event.setCurrentTarget(l->_node);
        // A copy, so a callback that replaces its own handler stays alive.
        auto began = l->onTouchBegan;
        if (!began(touch, &event)) continue;
        // A listener that removed itself while claiming gets no more of the
        // touch, but what it claimed is still swallowed.
        if (l->_registered) l->_claimed = touch;
        if (l->_swallow) break;
    }
}

void EventDispatcher::deliverToClaimants(Touch* touch, TouchPhase phase) {
    EventTouch event(phase, touch);
    const Order order = inOrder(EventListener::Type::TOUCH_ONE_BY_ONE);
    for (const auto& ref : *order) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
        if (l->_claimed.get() != touch || !canReceive(l)) continue;
        std::function<void(Touch*, Event*)> handler;
        if (phase == TouchPhase::MOVED)
            handler = l->onTouchMoved;
        else if (phase == TouchPhase::CANCELLED && l->onTouchCancelled)
            handler = l->onTouchCancelled;
        else
            handler = l->onTouchEnded;
        if (!handler) continue;
        event.setCurrentTarget(l->_node);
        handler(touch, &event);
    }
}

void EventDispatcher::finishTouch(TouchPhase phase) {
    RefPtr<Touch> touch = _current;
    _current.reset();
    deliverToClaimants(touch.get(), phase);
    // Also the claims of listeners that could not hear the end (paused or
    // switched off): the touch is over for them too.
    for (const auto& ref : _listeners) {
        if (ref->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
        if (l->_claimed.get() == touch.get()) l->_claimed.reset();
    }
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    const Order order = inOrder(EventListener::Type::KEYBOARD);
    for (const auto& ref : *order) {
        auto* l = static_cast<EventListenerKeyboard*>(ref.get());
        if (!canReceive(l)) continue;
        auto handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!handler) continue;
        event.setCurrentTarget(l->_node);
        handler(code, &event);
    }
}

}  // namespace engine

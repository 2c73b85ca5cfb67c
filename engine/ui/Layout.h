#pragma once
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

// A rectangular container of widgets: placed by its anchor (bottom left by
// default), optionally clipping its children to its content rectangle, and
// optionally taking the touches that begin on it. Clipping counts for hit
// tests as well as for drawing: a point outside a clipping layout touches
// nothing inside it. Children wholly outside are not drawn at all; those
// across the edge are cut by the renderer where it can scissor.
class Layout : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Layout* create();
    bool init() override;

    // A touch-enabled layout claims (and swallows) touches that begin on it,
    // unless it lies inside a layout that handles its children's touches
    // itself (a list view). Off by default.
    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return _touchEnabled; }
    // BEGAN when claimed; ENDED when the touch ends on the layout, CANCELED
    // when it ends elsewhere or is cancelled.
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }

    void setClippingEnabled(bool on) { _clipping = on; }
    bool isClippingEnabled() const { return _clipping; }

    // Design points of the last touch this layout handled.
    const Vec2& getTouchBeganPosition() const { return _touchBegan; }
    const Vec2& getTouchMovePosition() const { return _touchMoved; }
    const Vec2& getTouchEndPosition() const { return _touchEnded; }

    // Whether a point (design points) lies on this layout as the player sees
    // it: the layout and its ancestors shown, the point in its box and inside
    // every clipping layout above it.
    bool hitTest(const Vec2& worldPoint) const;
    // Whether the node and all its ancestors are visible.
    static bool isShown(const Node* node);
    // Whether some clipping layout above the node leaves the point outside.
    static bool isClippedOut(const Node* node, const Vec2& worldPoint);

    void onEnter() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    template <class T>
    friend EventListenerTouchOneByOne* createTouchListenerFor(T* target);
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A layout that answers true takes the touches of the widgets inside it.
    virtual bool handlesChildTouches() const { return false; }
    // Visits the children under `world`, leaving out those whose boxes miss
    // `clip` (in this layout's space) when clipping.
    virtual void visitChildren(Renderer* renderer, const AffineTransform& world, const Rect* clip);
    // Whether a box overlaps the rectangle by more than an edge.
    static bool overlaps(const Rect& box, const Rect& clip);
    void fireTouchEvent(TouchEventType type);

    Vec2 _touchBegan, _touchMoved, _touchEnded;

private:
    void ensureListener();
    bool insideListHandlingTouches() const;

    bool _touchEnabled = false;
    bool _clipping = false;
    TouchCallback _touchCallback;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace engine

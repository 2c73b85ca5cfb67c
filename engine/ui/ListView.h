#pragma once
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/Layout.h"

namespace engine {

// A scrolling list: items laid out one after another (top to bottom, or left
// to right) inside an inner container that slides behind the list's
// rectangle. Only what lies in that rectangle is drawn or touched.
//
// The list takes the touches of its items itself. A touch that begins on a
// touch-enabled item starts a selection; lifting the finger on the same item,
// still in the list and still touch-enabled, ends it, and both are reported to
// the event listener, the selected index naming that item. Dragging further than
// a few points turns the touch into a scroll instead: the selection is
// dropped without an end, and the items follow the finger (clamped at the
// ends). A cancelled touch ends no selection.
class ListView : public Layout {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    // How far (design points) a finger may move before a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    static ListView* create();
    bool init() override;

    void setDirection(Direction d);
    Direction getDirection() const { return _direction; }

    // Appends an item; vertical lists put their items flush left, horizontal
    // ones centre them vertically. The item's content size (not its scale)
    // decides the room it takes.
    void pushBackCustomItem(Node* item);
    // In the order they were appended.
    const std::vector<Node*>& getItems() const;
    Node* getItem(int index) const;
    int getIndex(const Node* item) const;
    // Lays the items out again after their sizes changed.
    void refreshView();

    void addEventListener(Callback callback) { _callback = std::move(callback); }
    // The item of the last selection that started; -1 before any.
    int getCurSelectedIndex() const { return _selectedIndex; }

    void setScrollBarEnabled(bool on) { _scrollBar = on; }
    bool isScrollBarEnabled() const { return _scrollBar; }

    // Slides to an end over `seconds`; attenuated, it slows down towards the
    // end. A time of zero or less jumps. An end across the list's direction
    // (left on a vertical list) does nothing.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    bool isAutoScrolling() const { return _autoScrolling; }

    // How far the items are scrolled from the start (top or left), from 0 to
    // getMaxScroll().
    float getScrollOffset() const { return _scroll; }
    float getMaxScroll() const;
    Layout* getInnerContainer() const { return _inner; }
    // The item shown topmost under a point (design points), if any.
    Node* itemAt(const Vec2& worldPoint) const;

    void setContentSize(const Size& s) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    bool handlesChildTouches() const override { return true; }
    void visitChildren(Renderer* renderer, const AffineTransform& world, const Rect* clip) override;

private:
    bool vertical() const { return _direction == Direction::VERTICAL; }
    void layoutItems();
    void setScroll(float offset);
    void startAutoScroll(Direction along, float target, float seconds, bool attenuated);
    void jumpTo(Direction along, float target);
    void stepAutoScroll(float dt);
    void stopAutoScroll();
    void fire(EventType type);
    static bool selectable(const Node* item);

    Direction _direction = Direction::VERTICAL;
    Layout* _inner = nullptr;  // a child; the scene graph owns it
    Callback _callback;
    int _selectedIndex = -1;
    bool _scrollBar = true;

    float _scroll = 0;
    bool _autoScrolling = false;
    float _autoFrom = 0, _autoTo = 0, _autoTime = 0, _autoElapsed = 0;
    bool _autoAttenuated = false;

    RefPtr<Node> _pressed;  // the item of a selection in progress
    bool _tracking = false;
    bool _dragging = false;
};

}  // namespace engine

/*
 * Stacks items in an inner layout and scrolls by moving that layout behind the list's rectangle.
 * Changes to the items, size or direction go through layoutItems, which sizes the inner layout,
 * places the items and ends in setScroll; dragging, jumping and timed slides also end there, so
 * the offset is clamped in one place. A touch starts as a possible selection and becomes a scroll
 * once it passes the drag threshold. Drawing bypasses the inner layout's own visit so that items
 * can be culled against the list.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
const char* const kAutoScrollKey = "ListView.autoScroll";
constexpr float kBarThickness = 4.0f;
constexpr float kBarInset = 2.0f;
constexpr float kBarMinLength = 12.0f;
}  // namespace

ListView* ListView::create() { return createAutoreleased<ListView>(); }

bool ListView::init() {
    if (!Layout::init()) return false;
    _inner = Layout::create();
    if (!_inner) return false;
    // The scene graph now keeps the inner layout alive; _inner is a plain pointer to it.
    addChild(_inner);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ListView::setDirection(Direction d) {
    if (_direction == d) return;
    _direction = d;
    // The running slide and the offset were measured along the old axis and mean nothing on the
    // new one.
    stopAutoScroll();
    _scroll = 0;
    layoutItems();
}

// --- items -----------------------------------------------------------------

void ListView::pushBackCustomItem(Node* item) {
    if (!item) {
        logWarning("ListView: no item given");
        return;
    }
    if (item->getParent()) {
        logWarning("ListView: the item already has a parent");
        return;
    }
    _inner->addChild(item);
    layoutItems();
}

const std::vector<Node*>& ListView::getItems() const { return _inner->getChildren(); }

Node* ListView::getItem(int index) const {
    const auto& items = getItems();
    return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : nullptr;
}

int ListView::getIndex(const Node* item) const {
    const auto& items = getItems();
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void ListView::refreshView() { layoutItems(); }

void ListView::setContentSize(const Size& s) {
    Layout::setContentSize(s);
    // The size can be set before init has made the inner layout; there is nothing to lay out until
    // then.
    if (_inner) layoutItems();
}

void ListView::layoutItems() {
    const Size view = getContentSize();
    float total = 0;
    for (Node* item : getItems()) total += vertical() ? item->getContentSize().height : item->getContentSize().width;
    // Never shorter than the view along the scroll axis, which keeps getMaxScroll from going
    // negative when the items don't fill the list.
    const Size inner =
        vertical() ? Size{view.width, std::max(total, view.height)} : Size{std::max(total, view.width), view.height};
    _inner->setContentSize(inner);

    // Y grows upwards, so a vertical list fills from the inner layout's top edge down. With a view
    // 100 high and items of 60 and 80, the inner height is 140 and the item bottoms land at 80 and
    // 0.
    float along = vertical() ? inner.height : 0;
    for (Node* item : getItems()) {
        const Size s = item->getContentSize();
        // setPosition places the anchor point, so its offset is added to put the item's bottom
        // left corner at the computed spot. Items that ignore their anchor need no offset.
        const Vec2 ap = item->isIgnoreAnchorPointForPosition() ? Vec2{} : item->getAnchorPointInPoints();
        if (vertical()) {
            along -= s.height;
            item->setPosition(ap.x, along + ap.y);
        } else {
            item->setPosition(along + ap.x, (inner.height - s.height) / 2 + ap.y);
            along += s.width;
        }
    }
    // Applied again because the old offset may exceed the new maximum, and because the inner
    // layout's position depends on its size.
    setScroll(_scroll);
}

Node* ListView::itemAt(const Vec2& worldPoint) const {
    // Only item boxes are tested here, not the list's rectangle; the touch handlers call hitTest
    // first to rule out points beyond it.
    const Vec2 p = _inner->convertToNodeSpace(worldPoint);
    const auto& items = getItems();
    // Searched backwards because later items are drawn over earlier ones, so the last match is the
    // one on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->isVisible() && (*it)->getBoundingBox().containsPoint(p)) return *it;
    return nullptr;
}

bool ListView::selectable(const Node* item) {
    auto* widget = dynamic_cast<const Layout*>(item);
    return widget && widget->isTouchEnabled();
}

// --- scrolling -------------------------------------------------------------

float ListView::getMaxScroll() const {
    const Size view = getContentSize(), inner = _inner->getContentSize();
    return vertical() ? inner.height - view.height : inner.width - view.width;
}

void ListView::setScroll(float offset) {
    _scroll = clampf(offset, 0, getMaxScroll());
    const Size view = getContentSize(), inner = _inner->getContentSize();
    // With a view 100 high and an inner height of 140, offset 0 puts the inner layout at y -40,
    // lining up the tops, and the maximum offset 40 puts it at 0, lining up the bottoms.
    _inner->setPosition(vertical() ? Vec2{0, view.height - inner.height + _scroll} : Vec2{-_scroll, 0});
}

void ListView::scrollToTop(float t, bool attenuated) { startAutoScroll(Direction::VERTICAL, 0, t, attenuated); }
void ListView::scrollToLeft(float t, bool attenuated) { startAutoScroll(Direction::HORIZONTAL, 0, t, attenuated); }
void ListView::scrollToBottom(float t, bool attenuated) {
    // The end is worked out when the slide starts. Items appended during the slide don't move the
    // target.
    startAutoScroll(Direction::VERTICAL, getMaxScroll(), t, attenuated);
}
void ListView::scrollToRight(float t, bool attenuated) {
    startAutoScroll(Direction::HORIZONTAL, getMaxScroll(), t, attenuated);
}
void ListView::jumpToTop() { jumpTo(Direction::VERTICAL, 0); }
void ListView::jumpToLeft() { jumpTo(Direction::HORIZONTAL, 0); }
void ListView::jumpToBottom() { jumpTo(Direction::VERTICAL, getMaxScroll()); }
void ListView::jumpToRight() { jumpTo(Direction::HORIZONTAL, getMaxScroll()); }

void ListView::jumpTo(Direction along, float target) {
    if (along != _direction) return;
    stopAutoScroll();
    setScroll(target);
}

void ListView::startAutoScroll(Direction along, float target, float seconds, bool attenuated) {
    if (along != _direction) return;
    // Jumping here also keeps stepAutoScroll from dividing by a zero duration.
    if (seconds <= 0) {
        jumpTo(along, target);
        return;
    }
    _autoScrolling = true;
    // Slides start from the current offset, so one begun during another carries on from where the
    // list is now.
    _autoFrom = _scroll;
    _autoTo = target;
    _autoTime = seconds;
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
    // Asked for while the list is being built, this waits (like an action)
    // until the list is in the running scene.
    schedule([this](float dt) { stepAutoScroll(dt); }, 0, kAutoScrollKey);
}

void ListView::stepAutoScroll(float dt) {
    _autoElapsed += dt;
    // Capped at 1 so that a long last frame lands exactly on the target.
    float t = std::min(1.0f, _autoElapsed / _autoTime);
    // Cubic ease-out: halfway through the time, t goes from 0.5 to 0.875, so most of the distance
    // is covered early.
    if (_autoAttenuated) t = 1 - (1 - t) * (1 - t) * (1 - t);
    setScroll(_autoFrom + (_autoTo - _autoFrom) * t);
    if (_autoElapsed >= _autoTime) stopAutoScroll();
}

void ListView::stopAutoScroll() {
    if (!_autoScrolling) return;
    _autoScrolling = false;
    unschedule(kAutoScrollKey);
}

// --- touches ---------------------------------------------------------------

bool ListView::onTouchBegan(Touch* touch, Event*) {
    if (!isTouchEnabled() || !hitTest(touch->getLocation())) return false;
    // The listener called below may release the list; this reference keeps it alive until the
    // method returns.
    RefPtr<ListView> self = this;
    _tracking = true;
    _dragging = false;
    _pressed.reset();
    _touchBegan = _touchMoved = touch->getLocation();
    Node* item = itemAt(touch->getLocation());
    if (item && selectable(item)) {
        // Held by reference, so the item stays valid for the comparison in onTouchEnded even if it
        // is removed from the list meanwhile.
        _pressed = item;
        _selectedIndex = getIndex(item);
        fire(EventType::ON_SELECTED_ITEM_START);
    }
    return true;
}

void ListView::onTouchMoved(Touch* touch, Event*) {
    if (!_tracking) return;
    _touchMoved = touch->getLocation();
    Vec2 d = touch->getDelta();
    if (!_dragging) {
        // Measured from where the touch started, not from the last move, so many small moves still
        // add up to a drag.
        if (touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold) return;
        _dragging = true;
        _pressed.reset();
        // A slide still running would overwrite the finger's offset on its next step.
        stopAutoScroll();
        // Catch up with the way the finger went while it was still a press,
        // so the items stay under it.
        d = touch->getLocation() - touch->getStartLocation();
    }
    // Content follows the finger: up a vertical list, and left (which
    // uncovers the items further right) on a horizontal one.
    setScroll(vertical() ? _scroll + d.y : _scroll - d.x);
}

void ListView::onTouchEnded(Touch* touch, Event*) {
    if (!_tracking) return;
    RefPtr<ListView> self = this;
    _tracking = false;
    // A drag has already dropped the pressed item.
    RefPtr<Node> pressed = std::move(_pressed);
    // Set before the listener runs: it reads where the finger lifted.
    _touchEnded = touch->getLocation();
    // Checked against the list as well as the item, since an item scrolled partly out of view
    // still has its whole box for itemAt.
    if (!pressed || !hitTest(touch->getLocation()) || itemAt(touch->getLocation()) != pressed.get()) return;
    // The list may have changed while the finger was down: an item turned
    // off ends nothing, and one that moved up or down the list is reported
    // where it is now, so the listener always finds the item it was given.
    if (!selectable(pressed.get())) return;
    _selectedIndex = getIndex(pressed.get());
    if (_selectedIndex >= 0) fire(EventType::ON_SELECTED_ITEM_END);
}

void ListView::onTouchCancelled(Touch* touch, Event*) {
    _touchEnded = touch->getLocation();
    // Later moves of this touch are ignored, and the pressed item is let go without an end event.
    _tracking = false;
    _pressed.reset();
}

void ListView::fire(EventType type) {
    if (!_callback) return;
    // Copied so that the listener can replace itself while it is running.
    Callback callback = _callback;
    callback(this, type);
}

// --- drawing ---------------------------------------------------------------

void ListView::visitChildren(Renderer* renderer, const AffineTransform& world, const Rect*) {
    // Items are culled against the list's own rectangle even without
    // clipping: nothing outside it is meant to be seen.
    const Rect view{0, 0, _contentSize.width, _contentSize.height};
    // Item boxes are in the inner layout's space; this brings them into the list's space, where
    // the view rectangle is.
    const AffineTransform innerToList = _inner->getNodeToParentTransform();
    for (Node* child : getChildren()) {
        // Children added straight to the list are drawn in the list's space, neither scrolled nor
        // culled.
        if (child != _inner) {
            child->visit(renderer, world);
            continue;
        }
        // The inner layout's visit is never called from here, so its visibility check and the
        // refresh of its displayed values are done by hand.
        if (!_inner->isVisible()) continue;
        _inner->updateDisplayedValues();
        const AffineTransform innerWorld = world * innerToList;
        for (Node* item : _inner->getChildren())
            if (overlaps(innerToList.apply(item->getBoundingBox()), view)) item->visit(renderer, innerWorld);
    }
}

void ListView::draw(Renderer* renderer, const AffineTransform& m) {
    const float max = getMaxScroll();
    // No bar when everything fits; this also keeps the division by max below from dividing by
    // zero.
    if (!renderer || !_scrollBar || max <= 0) return;
    const Size view = getContentSize();
    const float viewLen = vertical() ? view.height : view.width;
    const float innerLen = viewLen + max;
    // The bar takes the same share of the view as the view takes of the content: view 100 and
    // content 400 give 25. Content 2000 would give 5, raised to the minimum of 12. In a view
    // shorter than that minimum, the lower bound shrinks with it, because std::clamp needs its
    // bounds in order.
    const float len = std::clamp(viewLen * viewLen / innerLen, std::min(kBarMinLength, viewLen), viewLen);
    // Only the space the bar leaves free is travelled: a bar of 25 in a view of 100, scrolled
    // halfway, has moved 37.5.
    const float travel = (viewLen - len) * (_scroll / max);
    // A vertical bar starts at the top and moves down along the right edge; a horizontal one
    // starts at the left and runs along the bottom.
    Rect bar = vertical() ? Rect{view.width - kBarThickness - kBarInset, viewLen - len - travel, kBarThickness, len}
                          : Rect{travel, kBarInset, len, kBarThickness};
    // Translucent black, with alpha 120 at full opacity, fading along with the list. Black stays
    // zero when premultiplied, so only the alpha needs scaling.
    const uint8_t a = static_cast<uint8_t>(120 * getDisplayedOpacity() / 255);
    const Color4B c{0, 0, 0, a};
    const Vertex quad[4] = {
        {m.apply(Vec2{bar.getMinX(), bar.getMinY()}), c, {0, 1}},
        {m.apply(Vec2{bar.getMaxX(), bar.getMinY()}), c, {1, 1}},
        {m.apply(Vec2{bar.getMinX(), bar.getMaxY()}), c, {0, 0}},
        {m.apply(Vec2{bar.getMaxX(), bar.getMaxY()}), c, {1, 0}},
    };
    renderer->drawQuad(DrawState{}, quad);
}

}  // namespace engine

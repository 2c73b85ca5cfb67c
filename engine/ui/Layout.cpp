/*
 * Implements a container that claims touches through a lazily made listener and can clip its
 * children. A touch is claimed in onTouchBegan only if hitTest accepts it; the later handlers
 * record the position and then report to the callback. Hit tests and drawing use the same content
 * rectangle for clipping, so what is cut away on screen can't be touched either.
 */
#include "engine/ui/Layout.h"

#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"

namespace engine {

Layout* Layout::create() { return createAutoreleased<Layout>(); }

bool Layout::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

// --- touches ---------------------------------------------------------------

void Layout::setTouchEnabled(bool on) {
    _touchEnabled = on;
    // An existing listener is switched on or off in place; a missing one is made by
    // ensureListener, and only when turning on.
    if (_listener) _listener->setEnabled(on);
    ensureListener();
}

void Layout::ensureListener() {
    if (!_touchEnabled) return;
    if (!_listener) {
        _listener = createTouchListenerFor(this);
    }
    // Cleaning a node up drops its listeners; a layout added again after
    // that gets its listener back here.
    if (!_listener->isRegistered()) listeners()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void Layout::onEnter() {
    Node::onEnter();
    ensureListener();
}

// Starts at the parent, so a list's own answer to handlesChildTouches doesn't count against the
// list itself.
bool Layout::insideListHandlingTouches() const {
    for (const Node* n = getParent(); n; n = n->getParent())
        if (auto* l = dynamic_cast<const Layout*>(n); l && l->handlesChildTouches()) return true;
    return false;
}

bool Layout::onTouchBegan(Touch* touch, Event*) {
    if (!_touchEnabled || insideListHandlingTouches()) return false;
    if (!hitTest(touch->getLocation())) return false;
    _touchBegan = _touchMoved = touch->getLocation();
    fireTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Layout::onTouchMoved(Touch* touch, Event*) {
    _touchMoved = touch->getLocation();
    fireTouchEvent(TouchEventType::MOVED);
}

void Layout::onTouchEnded(Touch* touch, Event*) {
    // Stored before the callback runs, so getTouchEndPosition is already current inside it.
    _touchEnded = touch->getLocation();
    fireTouchEvent(hitTest(_touchEnded) ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Layout::onTouchCancelled(Touch* touch, Event*) {
    _touchEnded = touch->getLocation();
    fireTouchEvent(TouchEventType::CANCELED);
}

void Layout::fireTouchEvent(TouchEventType type) {
    if (!_touchCallback) return;
    // The callback may drop the last other reference to this layout or install a different
    // callback. The extra reference and the copy keep both alive until the call returns.
    RefPtr<Layout> self = this;
    TouchCallback callback = _touchCallback;
    callback(this, type);
}

// --- hit tests -------------------------------------------------------------

bool Layout::isShown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Layout::isClippedOut(const Node* node, const Vec2& worldPoint) {
    // The node's own clipping is left out because it cuts only what lies inside the node.
    for (const Node* n = node->getParent(); n; n = n->getParent()) {
        auto* l = dynamic_cast<const Layout*>(n);
        if (!l || !l->_clipping) continue;
        const Size& s = l->getContentSize();
        if (!Rect{0, 0, s.width, s.height}.containsPoint(l->convertToNodeSpace(worldPoint))) return true;
    }
    return false;
}

bool Layout::hitTest(const Vec2& worldPoint) const {
    if (!isShown(this)) return false;
    // The bounding box is in the parent's space, so the point is taken there first; without a
    // parent, world space serves as that space.
    Vec2 p = getParent() ? getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    return getBoundingBox().containsPoint(p) && !isClippedOut(this, worldPoint);
}

// --- drawing ---------------------------------------------------------------

bool Layout::overlaps(const Rect& box, const Rect& clip) {
    // Strict comparisons, so touching edges don't count: a box spanning 0 to 10 misses a clip
    // spanning 10 to 20.
    return box.getMaxX() > clip.getMinX() && box.getMinX() < clip.getMaxX() && box.getMaxY() > clip.getMinY() &&
           box.getMinY() < clip.getMaxY();
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!_visible) return;
    updateDisplayedValues();
    AffineTransform world = parentTransform * getNodeToParentTransform();
    if (!_clipping) {
        visitChildren(renderer, world, nullptr);
        // Drawn after the children, so whatever a subclass paints here lies over them.
        draw(renderer, world);
        return;
    }
    const Rect local{0, 0, _contentSize.width, _contentSize.height};
    if (renderer) renderer->pushClipRect(world.apply(local));
    visitChildren(renderer, world, &local);
    draw(renderer, world);
    // Must match the push above on this path, or the clip would stay in force for nodes drawn
    // later.
    if (renderer) renderer->popClipRect();
}

void Layout::visitChildren(Renderer* renderer, const AffineTransform& world, const Rect* clip) {
    for (Node* child : getChildren()) {
        // A child without a box of its own (a plain container) may hold
        // anything; only the scissor can cut it.
        const Rect box = child->getBoundingBox();
        if (clip && !box.isEmpty() && !overlaps(box, *clip)) continue;
        child->visit(renderer, world);
    }
}

}  // namespace engine

/*
 * Runs the node tree: a node owns its children by reference count, and its actions, schedules and
 * listeners live in the Stage's services, filed under the node itself. A child enters when it
 * joins a running parent and exits when it leaves one; the running flag also decides whether new
 * actions and schedules start paused. Child order is sorted only when getChildren() next needs it.
 * Drawing goes down from parent to child through visit(), which passes on the transform and
 * refreshes the displayed colour and opacity on the way.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

namespace engine {

namespace {
// Shared by all nodes and raised at each insert or reorder, so a later arrival sorts after its
// equals in z.
unsigned gArrival = 0;
// Raised when a child is added, detached or reordered, so comparing two readings tells whether the
// tree's structure changed. Moving, hiding or tinting a node leaves it alone.
uint64_t gTreeChanges = 0;
}  // namespace

uint64_t Node::treeChanges() { return gTreeChanges; }

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    if (!_children.empty()) ++gTreeChanges;
    for (Node* child : _children) {
        // A child held elsewhere outlives this node, so its link back must be cut before the
        // release.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // The stage may already be gone when a late node dies, hence current() with a test. While it
    // exists, its services must forget this pointer.
    if (Stage* stage = Stage::current()) {
        stage->getNodeActions()->removeAllActionsFromTarget(this);
        stage->getScheduler()->unscheduleAllForTarget(this);
        stage->getNodeListeners()->removeEventListenersForTarget(this);
    }
}

NodeActions* Node::actions() { return Stage::get().getNodeActions(); }
Scheduler* Node::scheduler() { return Stage::get().getScheduler(); }
NodeListeners* Node::listeners() { return Stage::get().getNodeListeners(); }

// --- transform -----------------------------------------------------------

void Node::setPosition(const Vec2& p) { _position = p; }
void Node::setAnchorPoint(const Vec2& a) { _anchorPoint = a; }
Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}
void Node::setContentSize(const Size& s) { _contentSize = s; }
void Node::setScale(float s) { _scaleX = _scaleY = s; }
void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}
void Node::setScaleX(float s) { _scaleX = s; }
void Node::setScaleY(float s) { _scaleY = s; }
void Node::setRotation(float d) { _rotation = d; }
void Node::setSkewX(float d) { _skewX = d; }
void Node::setSkewY(float d) { _skewY = d; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchor = ignore; }

// With the anchor ignored, the position places the box's origin corner, while scaling and rotation
// still turn about the middle.
void Node::coverWindow() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Stage::get().getWinSize());
}

AffineTransform Node::getNodeToParentTransform() const {
    // Point path: shift by -anchor, skew, scale, rotate (clockwise), then
    // translate to the position.
    Vec2 ap = getAnchorPointInPoints();
    float x = _position.x, y = _position.y;
    // Cancels the anchor shift below: a plain 100x50 node with a centre anchor at (10, 20) has its
    // origin at (10, 20) and not at (-40, -5).
    if (_ignoreAnchor) {
        x += ap.x;
        y += ap.y;
    }
    // Rotation is kept in clockwise degrees, but the matrix turns the other way with y up, hence
    // the minus.
    float r = -degToRad(_rotation);
    float cs = std::cos(r), sn = std::sin(r);
    AffineTransform rot{cs, sn, -sn, cs, 0, 0};
    AffineTransform scale = AffineTransform::scale(_scaleX, _scaleY);
    AffineTransform m = rot * scale;
    if (_skewX != 0 || _skewY != 0) {
        AffineTransform skew{1, std::tan(degToRad(_skewY)), std::tan(degToRad(_skewX)), 1, 0, 0};
        m = m * skew;
    }
    // The rightmost factor acts first. For a 100x40 node with a centre anchor, scale 2 and
    // position (200, 100), the local point (0, 0) goes to (-50, -20), then (-100, -40), then (100,
    // 60).
    m = AffineTransform::translation(x, y) * m * AffineTransform::translation(-ap.x, -ap.y);
    return m;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

// Nothing is cached: each call multiplies its way up to the root, so it sees the latest positions
// but costs more the deeper the node lies.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& w) const { return getWorldToNodeTransform().apply(w); }
Vec2 Node::convertToWorldSpace(const Vec2& n) const { return getNodeToWorldTransform().apply(n); }
// The AR forms measure from the anchor point: in a 100x40 node with a centre anchor, local (60,
// 30) becomes (10, 10).
Vec2 Node::convertToNodeSpaceAR(const Vec2& w) const { return convertToNodeSpace(w) - getAnchorPointInPoints(); }
Vec2 Node::convertToWorldSpaceAR(const Vec2& n) const { return convertToWorldSpace(n + getAnchorPointInPoints()); }
Vec2 Node::convertTouchToNodeSpace(const Touch* t) const { return convertToNodeSpace(t->getLocation()); }
Vec2 Node::convertTouchToNodeSpaceAR(const Touch* t) const { return convertToNodeSpaceAR(t->getLocation()); }

// Covers this node's own content box, in the parent's space; children that stick out are not
// counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{0, 0, _contentSize.width, _contentSize.height});
}

// --- look ----------------------------------------------------------------

void Node::setOpacity(uint8_t o) {
    _opacity = o;
    updateDisplayedValues();
}

void Node::setColor(const Color3B& c) {
    _color = c;
    updateDisplayedValues();
}

void Node::setCascadeOpacityEnabled(bool on) { _cascadeOpacity = on; }
void Node::setCascadeColorEnabled(bool on) { _cascadeColor = on; }

// Reads the parent's displayed values, so the parent must be up to date first. Setters refresh
// this node alone; descendants catch up in the next visit(), which goes from the top down. Opacity
// 128 under a parent displayed at 128 gives 64.
void Node::updateDisplayedValues() {
    if (_parent && _parent->_cascadeOpacity)
        _displayedOpacity = static_cast<uint8_t>(_opacity * _parent->_displayedOpacity / 255);
    else
        _displayedOpacity = _opacity;
    if (_parent && _parent->_cascadeColor) {
        const Color3B& pc = _parent->_displayedColor;
        _displayedColor = {static_cast<uint8_t>(_color.r * pc.r / 255), static_cast<uint8_t>(_color.g * pc.g / 255),
                           static_cast<uint8_t>(_color.b * pc.b / 255)};
    } else {
        _displayedColor = _color;
    }
}

// --- hierarchy -----------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int z) { insertChild(child, z); }

void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    // Set before the insert, because the child's onEnter may run inside it and can then already
    // see the tag.
    child->setTag(tag);
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child) return;
    child->setName(name);
    insertChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    if (!child) {
        logWarning("addChild: no child given");
        return;
    }
    // A node has one parent at a time. To move it, remove it first, holding a reference of your
    // own, since the removal drops the parent's; pass cleanup false to keep its actions and
    // schedules.
    if (child->_parent) {
        logWarning("addChild: child already has a parent");
        return;
    }
    child->retain();
    child->_parent = this;
    child->_localZOrder = z;
    child->_orderOfArrival = ++gArrival;
    _children.push_back(child);
    _reorderDirty = true;
    ++gTreeChanges;
    child->updateDisplayedValues();
    // Comes last, so the callbacks find the child fully linked, ordered and tinted.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = _children[index];
    // The exit callbacks run while the child is still attached, so they can still reach the parent
    // and the scene.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and schedules stay, paused by onExit, and go on when the node
    // next enters.
    if (cleanup) child->cleanup();
    // The callbacks above may have changed the list; find the child again.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    child->_parent = nullptr;
    ++gTreeChanges;
    // This may be the last reference, so the child must not be touched afterwards.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// Starts again from the current end of the list each time, so children added by exit callbacks are
// removed as well.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) detachChild(_children.size() - 1, cleanup);
}

// The parent's reference may have been the last one, so the node may no longer exist when this
// returns.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->_parent != this) return;
    child->_localZOrder = z;
    // A new number is given even for an unchanged z, which moves the child above its equals: A, B,
    // C at 0 become B, C, A after reorderChild(A, 0).
    child->_orderOfArrival = ++gArrival;
    _reorderDirty = true;
    ++gTreeChanges;
}

void Node::setLocalZOrder(int z) {
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
        ++gTreeChanges;
    }
}

void Node::sortChildrenIfNeeded() const {
    if (!_reorderDirty) return;
    // std::sort does not keep the order of equals, so the arrival number has to settle ties.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderDirty = false;
}

// Hands out the live list: adding or removing children while walking it breaks the walk, which is
// why the loops that run callbacks take a copy.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return _children;
}

// Looks at direct children only, in their stored order, which may not be sorted yet; the first
// match wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    // The cast holds only because isScene() was asked first; a tree whose root is no scene gives
    // null.
    return n->isScene() ? const_cast<Scene*>(static_cast<const Scene*>(n)) : nullptr;
}

// Depth first, each node before its own descendants. It walks the live lists, so the predicate
// must not change the tree.
Node* Node::findDescendant(const std::function<bool(Node*)>& pred) {
    for (Node* c : getChildren()) {
        if (pred(c)) return c;
        if (Node* f = c->findDescendant(pred)) return f;
    }
    return nullptr;
}

void Node::forEachDescendant(const std::function<void(Node*)>& fn) {
    // The copy lets fn add or remove children, but it holds plain pointers: fn must not free a
    // node still to be reached.
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy) {
        fn(c);
        c->forEachDescendant(fn);
    }
}

// --- life ----------------------------------------------------------------

void Node::onEnter() {
    // Set before the list is copied, so a child added during the loop is entered by insertChild
    // and not a second time here.
    _running = true;
    resume();
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added meanwhile is not entered into a node that
    // is leaving.
    _running = false;
    std::vector<Node*> copy = getChildren();
    for (Node* c : copy) c->onExit();
}

// Unlike pause(), this cannot be resumed: the actions, schedules and listeners of the whole
// subtree are dropped.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    listeners()->removeEventListenersForTarget(this);
    std::vector<Node*> copy = _children;
    for (Node* c : copy) c->cleanup();
}

void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
    listeners()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
    listeners()->resumeEventListenersForTarget(this);
}

// --- actions -------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action is added paused, and the resume() in onEnter starts
    // it.
    actions()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
// No node is passed along, unlike the calls by tag, so the action is found by its pointer alone.
void Node::stopAction(Action* a) { actions()->removeAction(a); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }

// --- schedules -----------------------------------------------------------

void Node::schedule(SchedulerFunc f, float interval, unsigned repeat, float delay, const std::string& key) {
    scheduler()->schedule(std::move(f), this, interval, repeat, delay, !_running, key);
}

void Node::schedule(SchedulerFunc f, float interval, const std::string& key) {
    schedule(std::move(f), interval, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(SchedulerFunc f, float delay, const std::string& key) {
    scheduler()->scheduleOnce(std::move(f), this, delay, !_running, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, const_cast<Node*>(this)); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() {
    // The callback captures this; the destructor takes it off the scheduler before the node goes
    // away.
    scheduler()->scheduleUpdate(this, 0, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

// --- drawing -------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Hides the children too, and leaves their displayed colour and opacity as they were.
    if (!_visible) return;
    // Scaled to nothing, the whole subtree covers no pixel: not worth the walk.
    if (_scaleX == 0 || _scaleY == 0) return;
    // Must come before the children are visited, as they multiply by these values.
    updateDisplayedValues();
    AffineTransform world = parentTransform * getNodeToParentTransform();
    // A reference to the live list, so drawing must not add or remove this node's children.
    const std::vector<Node*>& kids = getChildren();
    // Left out when it would show nothing; hit boxes and actions never look
    // at what was drawn.
    const bool drawn = (_displayedOpacity != 0 || !isClearWhenTransparent()) && !isDrawnOutsideView(renderer, world);
    // One pass is enough because the list is sorted: with children at -1, 0 and 2, the first is
    // drawn under this node and the others over it. Only the node's own draw is skipped when it
    // would not show, since children may still lie in view.
    size_t i = 0;
    for (; i < kids.size() && kids[i]->_localZOrder < 0; ++i) kids[i]->visit(renderer, world);
    if (drawn) draw(renderer, world);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world);
}

void Node::draw(Renderer*, const AffineTransform&) {}

// Without a renderer or a known rectangle the answer is false and the node is drawn. An override
// of getDrawnRect that reports too small an area would make its node vanish at the view's edge.
bool Node::isDrawnOutsideView(const Renderer* renderer, const AffineTransform& world) const {
    Rect local;
    return renderer && getDrawnRect(local) && renderer->isOutsideView(world.apply(local));
}

}  // namespace engine
